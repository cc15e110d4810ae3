#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the Orca screen reader with its debug output, which holds every sentence it would
speak ("SPEECH OUTPUT: ..."), whether or not a speech server is there.

Started this way rather than as "orca": the orca command refuses to start while any other
Orca of the user runs anywhere on the machine, and with --replace kills them all, which two
tests running side by side must not do. Run under the process name python3, this one is
neither found nor killed by another's. The debug file is written a line at a time, so that
it can be read while Orca runs.

Usage: orcaspeech.py DEBUG_FILE SETTINGS_DIR
"""
import importlib
import os
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

# From Orca 49 on, whose settings live in GSettings, its modules import each other in a circle
# unless they come in the order its own launcher takes them.
SETTINGS_IN_GSETTINGS = os.path.exists(os.path.join(os.path.dirname(debug.__file__), "gsettings_registry.py"))
if SETTINGS_IN_GSETTINGS:
    for name in ("debugging_tools_manager", "extension_loader", "gsettings_registry", "messages",
                 "screen_reader_manager", "speech_manager"):
        importlib.import_module("orca." + name)

from orca import orca  # noqa: E402  (reads the debug settings above when imported)

# Orca 43 hands out its settings through orca.py in camel case, Orca 48 through its own
# module in snake case; from Orca 49 on they live in GSettings, with its files in the data
# folder of the environment the caller gave it, and there is nothing to point it to.
if hasattr(orca, "getSettingsManager"):
    manager = orca.getSettingsManager()
    prefs_dir = manager.getPrefsDir
elif not SETTINGS_IN_GSETTINGS:
    from orca import settings_manager  # noqa: E402
    manager = settings_manager.get_manager()
    prefs_dir = manager.get_prefs_dir
else:
    manager = None
if manager is not None:
    manager.activate(sys.argv[2], {})
    sys.path.insert(0, prefs_dir())
sys.exit(orca.main())
