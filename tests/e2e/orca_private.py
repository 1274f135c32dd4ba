"""Starts the screen reader Orca for this session alone.

Orca's own launcher looks for every other process named "orca" of the same user on the machine: with
--replace it kills them all, without it it refuses to start while one runs. Several test sessions
share a machine and a user, so this starts Orca through its launcher without either: it neither
stops nor waits for another session's Orca, and its process keeps the interpreter's name, so that
no other session's launcher takes it for its own. Arguments are those of orca.
"""

import runpy
import sys

sys.argv = ["orca"] + sys.argv[1:]
launcher_main = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"]
launcher_globals = launcher_main.__globals__
launcher_globals["setProcessName"] = lambda name: None
launcher_globals["otherOrcas"] = lambda: []
sys.exit(launcher_main())
