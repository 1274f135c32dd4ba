"""Runs a command as the child subreaper of everything it starts, and stops what is left.

Daemons started during the end-to-end runs (the session bus, the accessibility bus and its
registry) detach from their parents; as the subreaper this process adopts them. When the command
ends, every process still adopted is stopped by its process id (TERM, then KILL) and reaped, so
the runs leave no process behind. The exit status is the command's.

Usage: /usr/bin/python3 session_reaper.py COMMAND [ARG...]
"""

import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def adopted():
    """Process ids whose parent is this process."""
    me = str(os.getpid())
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me:  # fields: state, ppid, ...
            pids.append(int(entry))
    return pids


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: session_reaper.py COMMAND [ARG...]")
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("e2e: cannot become the child subreaper: errno %d" % ctypes.get_errno())
    child = subprocess.Popen(sys.argv[1:])
    # Pass a stop request on to the command, which cleans up after itself.
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda s, _f: child.send_signal(s))
    status = child.wait()
    for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 2.0)):
        reap()
        left = adopted()
        if not left:
            break
        for pid in left:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline:
            reap()
            if not adopted():
                break
            time.sleep(0.05)
    reap()
    if adopted():
        print("e2e: processes left behind: %s" % adopted(), file=sys.stderr)
        return 1
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
