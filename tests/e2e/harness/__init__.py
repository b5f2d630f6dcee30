"""Starts the installed program under Xvfb and works it as a user does."""

from .desktop import Desktop
from .program import Ryv
from .settings import Settings, fields, tuk_account, u8, u16, u32, xmpp_account
from .wait import wait_until

__all__ = ["Desktop", "Ryv", "Settings", "fields", "tuk_account", "u8", "u16", "u32", "wait_until", "xmpp_account"]
