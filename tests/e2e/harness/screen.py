import dataclasses
import re

INPUTS = ("edit", "combo", "spin", "slider")


@dataclasses.dataclass
class Item:
    """Something on the screen: a control, a drawn "text", or a "picture" with the name of its PNG file as its text."""

    kind: str
    text: str
    x: int
    y: int
    width: int
    height: int
    enabled: bool = True
    focused: bool = False
    checked: bool = False
    entries: list = None
    scrolled_away: bool = False
    cut: bool = False

    @property
    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def beside(self, other):
        return self.y <= other.center[1] < self.y + self.height or other.y <= self.center[1] < other.y + other.height


@dataclasses.dataclass
class Screen:
    """The program's window at one moment. Items stand back to front, so a menu's come last."""

    window: int
    active: bool
    minimized: bool
    x: int
    y: int
    width: int
    height: int
    items: list

    def __post_init__(self):
        self.items = [Item(**item) for item in self.items]

    @property
    def texts(self):
        return [item.text for item in self.items if item.kind != "picture" and item.text]

    def of_kind(self, *kinds):
        return [item for item in self.items if item.kind in kinds]

    def find(self, text):
        """The frontmost item with exactly that text or picture name, or that a compiled pattern is found in."""
        fits = text.search if isinstance(text, re.Pattern) else text.__eq__
        return next((item for item in reversed(self.items) if fits(item.text)), None)

    def field(self, label):
        """The input that belongs to a label: the nearest beside it, else the first below it."""
        if not (caption := next((item for item in self.of_kind("label") if item.text == label), None)):
            return None
        inputs = self.of_kind(*INPUTS)
        if beside := [item for item in inputs if item.beside(caption)]:
            return min(beside, key=lambda item: abs(item.x - caption.x))
        return min((item for item in inputs if item.y > caption.y), key=lambda item: (item.y, item.x), default=None)

    def pictures_beside(self, text):
        """The names of the pictures in the same row as that text."""
        row = self.find(text)
        return [item.text for item in self.of_kind("picture") if row and item.beside(row)]
