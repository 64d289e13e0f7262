#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
"""What a power cut can leave of a recorded workload, rebuilt and judged.

The file operations of one run of the program, recorded with strace, are
replayed on a model of an ordered-metadata file system (ext4's ordered mode,
as in ALICE, OSDI 2014):

- folder changes (create, rename, link, unlink, mkdir, rmdir) reach the disk
  in the order they were made; a cut keeps some prefix of them, at least
  every change made before the last folder sync;
- a file's data after its last sync reaches the disk not at all, in whole
  4 KiB blocks from its start, or whole.

  crash_states.py generate WORKLOAD.json OUT   crash states, judged; a sample rebuilt
  crash_states.py judge WORKLOAD.json OUT      the sample after the program ran on each

WORKLOAD.json names the trace, the recorded folder (its copy before the run
in "initial"), the files the program relies on and the figures' limits.
Every state is judged on its own: a protected file is one of its whole
versions and deciphers, the log is the old log and the beginning of what was
appended, and nothing the program had made durable (a sync returned, or the
program ended) is missing. A deterministic sample, one state of each kind
first, is rebuilt under OUT/states/ for the real program to start on.
"""

import hashlib
import itertools
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys

BLOCK = 4096
# A cut of a larger file is told apart by where it falls, not by its bytes.
SMALL_FILE = 64 * 1024
# A file replaced whole while its new copy is written.
REPLACEMENT_NAME = re.compile(r"^(\..+)\.quillora-[A-Za-z0-9]{6}\.tmp$")
# What the update installer makes beside the program files while it works.
INSTALLER_NAME = re.compile(r"^update-(new\.|old\.|copy\.|journal$|undo$)")
ENTRY_END = b"\r\n\r\n"

LINE = re.compile(r"^(\d+) +(.*)$")
CALL = re.compile(r"^(\w+)\((.*)\) += (-?\d+)")


def hexstring(text):
    """The bytes of a string that strace printed with -xx."""
    return bytes.fromhex(text.replace("\\x", ""))


def split_arguments(text):
    # With -xx no string holds a comma, a quote or a bracket.
    return [a.strip() for a in text.split(", ")] if text else []


def argument_path(argument):
    """A path argument, "..." or N<path>, as bytes; None for anything else."""
    if argument.startswith('"'):
        return hexstring(argument.strip('"'))
    match = re.match(r"^[\w-]+<(.*)>$", argument)
    return hexstring(match.group(1)) if match else None


def records(trace):
    """(pid, call, arguments, result) in the order the calls returned."""
    unfinished = {}
    with open(trace, encoding="ascii") as lines:
        for line in lines:
            match = LINE.match(line.rstrip("\n"))
            if not match:
                continue
            pid, rest = int(match.group(1)), match.group(2)
            if rest.startswith("+++ exited with"):
                yield pid, "exit", "", int(rest.split()[3])
                continue
            if rest.endswith("<unfinished ...>"):
                unfinished[pid] = rest[: -len("<unfinished ...>")].rstrip()
                continue
            resumed = re.match(r"^<\.\.\. \w+ resumed>(.*)$", rest)
            if resumed:
                rest = unfinished.pop(pid, "") + resumed.group(1)
            call = CALL.match(rest)
            if call:
                yield pid, call.group(1), call.group(2), int(call.group(3))


class Model:
    """The recorded folder as the program changed it, call by call."""

    def __init__(self, root, initial):
        self.root = os.fsencode(root)
        self.names = {}  # path -> inode; folders map to None
        self.current = {}  # inode -> bytes, or None while an initial file is unchanged
        self.initial_files = {}  # inode -> its file in the copy made before the run
        # ("meta", op) | ("data", inode, content) | ("file-sync", inode) | ("folder-sync",) | ("exit",)
        self.events = []
        self.meta = []  # the folder changes, in order
        self.versions = {}  # path -> the whole contents renamed onto it, in order
        self.fds = {}
        self.modes = {}  # inode -> permission bits, as found or set with fchmod
        self.next_inode = 0
        initial_root = os.fsencode(initial)
        if os.path.isdir(initial_root):
            for folder, _, files in os.walk(initial_root):
                relative = os.path.relpath(folder, initial_root)
                here = self.root if relative == b"." else os.path.join(self.root, relative)
                self.names[here] = None
                for name in files:
                    inode = self.new_inode(None)
                    self.initial_files[inode] = os.path.join(folder, name)
                    self.modes[inode] = os.stat(self.initial_files[inode]).st_mode & 0o7777
                    self.names[os.path.join(here, name)] = inode
        self.start_names = dict(self.names)

    def new_inode(self, content):
        self.next_inode += 1
        self.current[self.next_inode] = content
        return self.next_inode

    def initial(self, inode):
        with open(self.initial_files[inode], "rb") as f:
            return f.read()

    def content(self, inode):
        data = self.current[inode]
        return self.initial(inode) if data is None else data

    def tracked(self, path):
        return path is not None and (path == self.root or path.startswith(self.root + b"/"))

    def holds(self, folder):
        """Whether syncing the folder settles a change of the recorded folder."""
        return self.tracked(folder) or self.root.startswith(folder.rstrip(b"/") + b"/")

    def change(self, op):
        self.meta.append(op)
        self.events.append(("meta", op))
        apply_meta(self.names, op)

    def set_data(self, inode, data):
        self.current[inode] = data
        self.events.append(("data", inode, data))

    def replay(self, trace):
        program = None
        for pid, call, arguments, result in records(trace):
            program = program or pid
            if call == "exit":
                if pid == program:  # the program's end, not one of its threads'
                    self.events.append(("exit",))
                continue
            handler = getattr(self, "on_" + call, None)
            if handler and result >= 0:
                handler(pid, split_arguments(arguments), result)
        return self

    def at(self, args, index):
        """The absolute path of a (folder descriptor, path) pair, or of a path."""
        name = argument_path(args[index])
        if index == 0 or name.startswith(b"/"):
            return os.path.normpath(name)
        return os.path.normpath(os.path.join(argument_path(args[index - 1]), name))

    def fd_record(self, pid, argument):
        fd = int(re.match(r"^(\d+)", argument).group(1))
        return self.fds.get((pid, fd)), argument_path(argument)

    # Opening, and what it creates or empties.
    def opened(self, pid, path, flags, fd):
        is_folder = "O_DIRECTORY" in flags or (path in self.names and self.names[path] is None)
        if is_folder:
            self.fds[(pid, fd)] = {"folder": path}
            return
        if not self.tracked(path):
            return
        if path not in self.names:
            if "O_CREAT" not in flags:
                return
            self.change(("create", path, self.new_inode(b"")))
        inode = self.names[path]
        if "O_TRUNC" in flags:
            self.set_data(inode, b"")
        self.fds[(pid, fd)] = {"inode": inode, "offset": 0, "append": "O_APPEND" in flags}

    def on_openat(self, pid, args, result):
        self.opened(pid, self.at(args, 1), args[2], result)

    def on_open(self, pid, args, result):
        self.opened(pid, self.at(args, 0), args[1], result)

    def on_creat(self, pid, args, result):
        self.opened(pid, self.at(args, 0), "O_CREAT|O_TRUNC", result)

    def on_close(self, pid, args, result):
        self.fds.pop((pid, int(re.match(r"^(\d+)", args[0]).group(1))), None)

    def on_dup(self, pid, args, result):
        record, _ = self.fd_record(pid, args[0])
        if record:
            self.fds[(pid, result)] = record

    on_dup2 = on_dup3 = on_dup

    def on_fcntl(self, pid, args, result):
        if args[1].startswith("F_DUPFD"):
            self.on_dup(pid, args, result)

    def on_lseek(self, pid, args, result):
        record, _ = self.fd_record(pid, args[0])
        if record and "inode" in record:
            record["offset"] = result

    # Data.
    def written(self, pid, args, result, offset=None):
        record, path = self.fd_record(pid, args[0])
        if not record or "inode" not in record:
            if self.tracked(path):
                raise SystemExit(f"a write to {path!r} through a descriptor opened unseen")
            return
        inode = record["inode"]
        data = hexstring(args[1].strip('"'))[:result]
        old = self.content(inode)
        if offset is None:
            offset = len(old) if record["append"] else record["offset"]
            record["offset"] = offset + len(data)
        old += bytes(max(0, offset - len(old)))
        self.set_data(inode, old[:offset] + data + old[offset + len(data):])

    def on_write(self, pid, args, result):
        self.written(pid, args, result)

    def on_pwrite64(self, pid, args, result):
        self.written(pid, args, result, int(args[3]))

    def on_writev(self, pid, args, result):
        record, path = self.fd_record(pid, args[0])
        if (record and "inode" in record) or self.tracked(path):
            raise SystemExit(f"a gathered write to {path!r}: not modelled")

    on_pwritev = on_pwritev2 = on_writev

    def on_ftruncate(self, pid, args, result):
        record, _ = self.fd_record(pid, args[0])
        if record and "inode" in record:
            old, length = self.content(record["inode"]), int(args[1])
            self.set_data(record["inode"], old[:length] + bytes(max(0, length - len(old))))

    def on_fsync(self, pid, args, result):
        record, _ = self.fd_record(pid, args[0])
        if record and "folder" in record and self.holds(record["folder"]):
            self.events.append(("folder-sync",))
        elif record and "inode" in record:
            self.events.append(("file-sync", record["inode"]))

    on_fdatasync = on_fsync

    def on_fchmod(self, pid, args, result):
        record, _ = self.fd_record(pid, args[0])
        if record and "inode" in record:
            self.modes[record["inode"]] = int(args[1], 8)

    # Folder changes.
    def renamed(self, source, target):
        if not self.tracked(source) and not self.tracked(target):
            return
        inode = self.names.get(source)
        if inode is not None:
            self.versions.setdefault(target, []).append(self.content(inode))
        self.change(("rename", source, target))

    def on_rename(self, pid, args, result):
        self.renamed(self.at(args, 0), self.at(args, 1))

    def on_renameat(self, pid, args, result):
        self.renamed(self.at(args, 1), self.at(args, 3))

    on_renameat2 = on_renameat

    def on_link(self, pid, args, result):
        if self.tracked(self.at(args, 1)):
            self.change(("link", self.at(args, 0), self.at(args, 1)))

    def on_linkat(self, pid, args, result):
        if self.tracked(self.at(args, 3)):
            self.change(("link", self.at(args, 1), self.at(args, 3)))

    def on_unlink(self, pid, args, result):
        if self.tracked(self.at(args, 0)):
            self.change(("unlink", self.at(args, 0)))

    def on_unlinkat(self, pid, args, result):
        if self.tracked(self.at(args, 1)):
            self.change(("rmdir" if "AT_REMOVEDIR" in args[2] else "unlink", self.at(args, 1)))

    def on_rmdir(self, pid, args, result):
        if self.tracked(self.at(args, 0)):
            self.change(("rmdir", self.at(args, 0)))

    def on_mkdir(self, pid, args, result):
        if self.tracked(self.at(args, 0)):
            self.change(("mkdir", self.at(args, 0)))

    def on_mkdirat(self, pid, args, result):
        if self.tracked(self.at(args, 1)):
            self.change(("mkdir", self.at(args, 1)))


def apply_meta(names, op):
    kind, path = op[0], op[1]
    if kind == "create":
        names[path] = op[2]
    elif kind == "mkdir":
        names[path] = None
    elif kind in ("unlink", "rmdir"):
        names.pop(path, None)
    elif kind == "rename":
        moved = {p: i for p, i in names.items() if p == path or p.startswith(path + b"/")}
        for p in moved:
            names.pop(p)
        for p, i in moved.items():
            names[op[2] + p[len(path):]] = i
    elif kind == "link":
        names[op[2]] = names.get(path)


class Cut:
    """A file's data as a cut leaves it: the new data up to a block
    boundary, the old beyond. Made into bytes only where it is read, since
    a program file has hundreds of such cuts."""

    def __init__(self, old, new, cut):
        self.old, self.new, self.cut = old, new, cut

    def bytes(self):
        return self.new[: self.cut] + self.old[self.cut:]

    def token(self, digest_of):
        return digest_of(self.old) + digest_of(self.new) + b"%d" % self.cut


def data_choices(old, new):
    """What of a file's unsynced data a cut can leave: none, whole blocks, all."""
    if old == new:
        return [new]
    first = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
    cuts = range((first // BLOCK + 1) * BLOCK, len(new), BLOCK)
    return [old] + [Cut(old, new, c) for c in cuts] + [new]


def materialized(data):
    return data.bytes() if isinstance(data, Cut) else data


def whole_entries(log):
    """The log up to its last whole entry."""
    end = log.rfind(ENTRY_END)
    return log[: end + len(ENTRY_END)] if end >= 0 else b""


def entries_whole(log, headings):
    """Why the log is not made of whole entries, or None."""
    if log and not log.endswith(ENTRY_END):
        return "does not end with an entry's empty line"
    for entry in log.split(ENTRY_END)[:-1]:
        lines = entry.split(b"\r\n")
        if len(lines) != 3 or not any(lines[0].startswith(h + b" ") for h in headings):
            return f"holds a broken entry {entry[:60]!r}"
        if not (lines[1].startswith(b"--> ") and lines[2].startswith(b"--> ")):
            return f"holds a broken entry {entry[:60]!r}"
    return None


class Workload:
    def __init__(self, description):
        self.d = description
        self.root = os.fsencode(description["root"])
        self.relied = {os.path.join(self.root, os.fsencode(p)): kind for p, kind in description["relied"].items()}
        self.headings = [h.encode("cp1252") for h in description["headings"]]
        self.model = Model(description["root"], description["initial"]).replay(description["trace"])
        self.deciphered = {}
        self.digests = {}
        self.initials = {}

    def relied_view(self, names, content):
        view = {}
        for path, kind in self.relied.items():
            if path in names:
                view[path] = None if kind == "folder" else content(names[path])
        return view

    def initial_content(self, path):
        # Read once: a program file is judged in every state.
        if path not in self.initials:
            inode = self.model.start_names.get(path)
            self.initials[path] = self.model.initial(inode) if inode else None
        return self.initials[path]

    def deciphers(self, kind, data):
        key = hashlib.sha256(data).hexdigest()
        if key not in self.deciphered:
            folder = os.path.join(self.d["scratch"], "decipher")
            os.makedirs(folder, exist_ok=True)
            source, plain = os.path.join(folder, "source"), os.path.join(folder, "plain")
            with open(source, "wb") as f:
                f.write(data)
            run = subprocess.run([self.d["cipher"], "decrypt", source, plain], capture_output=True)
            why = None
            if run.returncode != 0:
                why = "does not decipher"
            elif kind == "settings":
                with open(plain, "rb") as f:
                    if not f.read().startswith(b"[General]"):
                        why = "does not decipher to settings"
            else:
                try:
                    with sqlite3.connect(f"file:{plain}?mode=ro", uri=True) as db:
                        ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
                        db.execute("SELECT count(*) FROM numero").fetchone()
                    why = None if ok else "deciphers to a damaged database"
                except sqlite3.Error as error:
                    why = f"deciphers to no sound database ({error})"
            self.deciphered[key] = why
        return self.deciphered[key]

    def judge_state(self, view, promised):
        """Why a crash state breaks a promise, or None."""
        for path, kind in self.relied.items():
            name = os.fsdecode(os.path.basename(path))
            present = path in view
            if path in promised and not present:
                return f"{name} is missing though the program had made it durable"
            if not present or kind == "folder":
                continue
            data = view[path]
            if kind == "log":
                old = self.initial_content(path) or b""
                if not data.startswith(old):
                    return f"{name} lost what it held before the run"
                if path in promised and not data.startswith(promised[path]):
                    return f"{name} lost an entry that had been synced"
                if len(data) - len(whole_entries(data)) > 1024:
                    return f"{name} ends with more than one entry can be"
                continue
            whole = [self.initial_content(path)] + self.model.versions.get(path, [])
            if data not in whole:
                return f"{name} is neither its old nor a new whole version"
            if path in promised and whole.index(data) < max(
                (i for i, v in enumerate(whole) if v == promised[path]), default=len(whole)
            ):
                return f"{name} went back to an older version than the one made durable"
            why = None if kind == "program" else self.deciphers(kind, data)
            if why:
                return f"{name} {why}"
        return None

    def states(self, rng):
        """Every crash state of the model (sampled where one point has many),
        with what the program had made durable by then."""
        model = self.model
        prefixes = [dict(model.start_names)]
        for op in model.meta:
            prefixes.append(dict(prefixes[-1]))
            apply_meta(prefixes[-1], op)
        # An initial file is read only where it matters: changed, or relied on.
        changed = {e[1] for e in model.events if e[0] == "data"}
        relied = {i for p, i in model.start_names.items() if p in self.relied and i is not None}
        current = {i: (model.initial(i) if i in changed | relied else None) for i in model.initial_files}
        synced = dict(current)
        meta_done = certain = 0
        promised, promise = {}, 0
        for event in model.events:
            kind = event[0]
            if kind == "meta":
                meta_done += 1
            elif kind == "data":
                current[event[1]] = event[2]
                synced.setdefault(event[1], b"")
            elif kind == "file-sync":
                synced[event[1]] = current[event[1]]
            elif kind == "folder-sync":
                certain = meta_done
            if kind in ("file-sync", "folder-sync", "exit"):
                # Once a sync returns or the program ends, the relied-on
                # files as they stand are the program's word.
                promised = self.relied_view(prefixes[meta_done], lambda i: current.get(i, b""))
                promise += 1
            for names, data in self.states_at(rng, prefixes, certain, meta_done, current, synced):
                yield names, data, promised, promise

    def states_at(self, rng, prefixes, certain, meta_done, current, synced):
        """The states of one moment: each prefix of the folder changes that a
        cut may keep, with each file's data as a cut may leave it (all
        combinations up to per_point, a seeded sample of that many beyond)."""
        limit = self.d["per_point"]
        for k in range(certain, meta_done + 1):
            names = prefixes[k]
            files = sorted({i for i in names.values() if i is not None})
            choices = [data_choices(synced.get(i, b""), current.get(i, b"")) for i in files]
            total = 1
            for c in choices:
                total *= len(c)
            if total <= limit:
                picks = itertools.product(*[range(len(c)) for c in choices])
            else:
                picks = (tuple(rng.randrange(len(c)) for c in choices) for _ in range(limit))
            for pick in picks:
                data = {i: choices[n][p] for n, (i, p) in enumerate(zip(files, pick))}
                yield names, data

    def state_key(self, names, data):
        digest = hashlib.sha256()
        for path in sorted(names):
            inode = names[path]
            digest.update(path + b"\0")
            if inode is not None:
                # An initial file never changed is named, not read.
                content = data[inode]
                if content is None:
                    digest.update(b"initial %d" % inode)
                elif isinstance(content, Cut) and len(content.new) > SMALL_FILE:
                    digest.update(content.token(self.digest_of))
                else:
                    digest.update(self.digest_of(materialized(content)))
        return digest.hexdigest()

    def digest_of(self, content):
        # The same contents recur in most states: each is hashed once.
        key = id(content)
        if key not in self.digests:
            self.digests[key] = (content, hashlib.sha256(content).digest())
        return self.digests[key][1]

    def kind_of_state(self, names, data):
        """What the program meets in a state, for choosing whom to start."""
        kind = []
        for path, what in sorted(self.relied.items()):
            if path not in names:
                kind.append("absent")
            elif what == "folder":
                kind.append("folder")
            elif what == "log":
                log = materialized(data[names[path]])
                kind.append(f"log {len(whole_entries(log))} +{len(log) - len(whole_entries(log))}")
            else:
                whole = [self.initial_content(path)] + self.model.versions.get(path, [])
                content = materialized(data[names[path]])
                kind.append(f"version {whole.index(content)}" if content in whole else "broken")
        leftovers = sorted(
            (REPLACEMENT_NAME.sub(r"\1", n) if REPLACEMENT_NAME.match(n) else n)
            for n in (os.fsdecode(os.path.basename(p)) for p in names)
            if REPLACEMENT_NAME.match(n) or INSTALLER_NAME.match(n)
        )
        work = any(b"/d/" in p or p.endswith(b"/d") for p in names)
        return " | ".join(kind) + f" | leftovers {leftovers} | working folder {work}"

    def rebuild(self, names, data, folder):
        target = os.fsencode(folder)
        for path in sorted(names):
            inode = names[path]
            where = target + path[len(self.root):]
            if inode is None:
                os.makedirs(where, mode=0o700, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(where), mode=0o700, exist_ok=True)
            if data[inode] is None:
                shutil.copy2(self.model.initial_files[inode], where)
            else:
                mode = self.model.modes.get(inode, 0o600)
                with open(os.open(where, os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode), "wb") as f:
                    f.write(materialized(data[inode]))
                os.chmod(where, mode)


def generate(description, out):
    workload = Workload(description)
    rng = random.Random(description.get("seed", 38))
    generated = 0
    unique = {}
    judged = set()
    failures = {}
    for names, data, promised, promise in workload.states(rng):
        generated += 1
        key = workload.state_key(names, data)
        unique.setdefault(key, (names, data))
        # A state is judged against every promise it can meet: the same
        # files may be sound before a sync and a loss after it.
        if (key, promise) in judged:
            continue
        judged.add((key, promise))
        view = {
            p: (None if k == "folder" else materialized(data[names[p]])) for p, k in workload.relied.items() if p in names
        }
        why = workload.judge_state(view, promised)
        if why:
            failures[why] = failures.get(why, 0) + 1
    # One state of each kind first, then a deterministic sample of the rest.
    by_kind = {}
    for key in sorted(unique):
        by_kind.setdefault(workload.kind_of_state(*unique[key]), key)
    chosen = sorted(by_kind.values())
    rest = sorted(set(unique) - set(chosen))
    rng.shuffle(rest)
    chosen = (chosen + rest)[: description["starts"]]
    states = os.path.join(out, "states")
    os.makedirs(states, exist_ok=True)
    started = []
    for n, key in enumerate(chosen):
        folder = os.path.join(states, f"{n:03d}")
        names, data = unique[key]
        workload.rebuild(names, data, os.path.join(folder, os.path.basename(description["root"])))
        log = next((p for p, k in workload.relied.items() if k == "log"), None)
        before = materialized(data[names[log]]) if log in names else b""
        started.append({"folder": folder, "kind": workload.kind_of_state(names, data), "log_before": before.hex()})
    report = {
        "workload": description["name"],
        "operations": len(workload.model.events),
        "folder_changes": len(workload.model.meta),
        "generated": generated,
        "unique": len(unique),
        "kinds": len(by_kind),
        "judged": len(judged),
        "failures": failures,
        "started": started,
    }
    with open(os.path.join(out, "report.json"), "w") as f:
        json.dump(report, f, indent=1)
    print(
        f"{description['name']}: {report['operations']} operations, {report['folder_changes']} folder changes, "
        f"{generated} crash states, {len(unique)} unique of {len(by_kind)} kinds, {len(judged)} judged with their "
        f"promises, "
        f"{len(started)} rebuilt to start, {sum(failures.values())} failed"
    )
    for why, count in sorted(failures.items()):
        print(f"  FAILURE in {count} states: {why}")
    return 1 if failures else 0


def judge(description, out):
    """The sample after the real program started, calculated and ended on each."""
    with open(os.path.join(out, "report.json")) as f:
        report = json.load(f)
    workload = Workload(description)
    failures = 0
    for state in report["started"]:
        folder = state["folder"]
        problems = []
        with open(os.path.join(folder, "exit-code")) as f:
            code = f.read().strip()
        if code != "0":
            problems.append(f"the program ended with {code}")
        base = os.path.join(folder, os.path.basename(description["root"]))
        for relative, kind in description["relied"].items():
            path = os.path.join(base, relative)
            if kind in ("folder", "program"):  # a program file is judged with its release below
                continue
            if not os.path.exists(path):
                problems.append(f"{relative} is missing after the run")
                continue
            with open(path, "rb") as f:
                data = f.read()
            if kind == "log":
                before = bytes.fromhex(state["log_before"])
                why = entries_whole(data, workload.headings)
                if why:
                    problems.append(f"{relative} {why}")
                if not data.startswith(whole_entries(before)):
                    problems.append(f"{relative} lost whole entries it held")
                if len(data) <= len(whole_entries(before)):
                    problems.append(f"{relative} got no entry")
            else:
                why = workload.deciphers(kind, data)
                if why:
                    problems.append(f"{relative} {why}")
        releases = set()
        for relative, kind in description["relied"].items():
            if kind == "program":
                path = os.path.join(base, relative)
                content = None
                if os.path.exists(path):
                    with open(path, "rb") as f:
                        content = f.read()
                old = workload.initial_content(os.path.join(workload.root, os.fsencode(relative)))
                new = workload.model.versions.get(os.path.join(workload.root, os.fsencode(relative)), [old])[-1]
                releases.add("old" if content == old else "new" if content == new else f"neither ({relative})")
        if len(releases) > 1:
            problems.append(f"the program's files are of more than one release: {sorted(releases)}")
        names = os.listdir(base) if os.path.isdir(base) else []
        leftovers = [n for n in names if REPLACEMENT_NAME.match(n) or INSTALLER_NAME.match(n)]
        if leftovers or os.path.exists(os.path.join(base, "d")):
            problems.append(f"left behind: {leftovers} {os.path.exists(os.path.join(base, 'd'))}")
        for problem in problems:
            print(f"  FAILURE {folder} ({state['kind']}): {problem}")
        failures += bool(problems)
    print(f"{description['name']}: the program started on {len(report['started'])} states, {failures} failed")
    return 1 if failures else 0


def main():
    command, description, out = sys.argv[1:4]
    with open(description) as f:
        description = json.load(f)
    return {"generate": generate, "judge": judge}[command](description, out)


if __name__ == "__main__":
    sys.exit(main())
