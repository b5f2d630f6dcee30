import time

# Long enough for a loaded machine under a sanitizer; only a failing test waits it out.
PATIENCE = 60


def wait_until(condition, what="a condition", patience=PATIENCE):
    """Returns the condition's first true value."""
    deadline = time.monotonic() + patience
    pause = 0.01
    while not (value := condition()):
        assert time.monotonic() < deadline, f"gave up waiting for {what}"
        time.sleep(pause)
        pause = min(pause * 1.3, 0.15)
    return value
