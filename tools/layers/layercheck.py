#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the folders of the code to their layers and the units inside each folder to one
direction.

    layercheck.py ORDER ROOT FOLDER=LIBRARY...

ORDER lists the folders under ROOT lowest first; each is given with the static library its
.cpp files build. It fails when a folder includes or calls one listed after it, when two
units of one folder (x.h with x.cpp) reach each other, directly or round a longer ring, when
an include names a file of the project that isn't there (or names no folder), and when a
folder holding code has no place in the order.

Includes are read from the sources; calls from the libraries: a symbol one object file needs
and another one defines. What moc writes for a class or namespace (its meta-object, its
signals) counts as the unit whose header declares it, whatever the object file moc's output
was compiled into is called. A header's Q_OBJECT or Q_NAMESPACE whose meta-object the check
can't credit to its unit fails it: the calls into moc's code would go unseen. Inline
functions and templates are emitted by every user, so they count through the includes."""
import collections
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SCOPE = re.compile(r'^(?:class|struct|namespace)\s+(\w+)\b[^;]*$', re.M)
MOC_MACRO = re.compile(r'\b(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b')
CODE = ('.h', '.cpp')


def read_order(path):
    with open(path, encoding='utf-8') as order:
        return [line.strip().strip('/') for line in order if line.strip() and not line.startswith('#')]


def units_of(path):
    return sorted({os.path.splitext(f)[0] for f in os.listdir(path) if f.endswith(CODE)})


def sources(path, unit):
    for ext in CODE:
        name = os.path.join(path, unit + ext)
        if os.path.exists(name):
            with open(name, encoding='utf-8') as source:
                yield source.read()


def declarations(path, units):
    """Class and namespace names to the unit whose header declares them, and the names of
    those moc writes code for."""
    declared, mocced = {}, set()
    for unit in units:
        header = os.path.join(path, unit + '.h')
        if not os.path.exists(header):
            continue
        with open(header, encoding='utf-8') as source:
            text = source.read()
        scopes = [(m.start(), m.group(1)) for m in SCOPE.finditer(text)]
        for _, name in scopes:
            declared[name] = unit
        for m in MOC_MACRO.finditer(text):
            # The macro stands in the innermost class or namespace opened before it.
            before = [name for start, name in scopes if start < m.start()]
            if before:
                mocced.add(before[-1])
    return declared, mocced


def symbols(library):
    """Per object file of the library, the symbols it defines (strongly) and those it needs."""
    run = subprocess.run(['nm', '-A', '-C', library], capture_output=True, text=True)
    if run.returncode:
        sys.exit('FAIL: nm can\'t read %s: %s' % (library, run.stderr.strip()))
    defined, needed = collections.defaultdict(set), collections.defaultdict(set)
    for line in run.stdout.splitlines():
        # "libx.a:unit.cpp.o:0000000000000000 T name" or "libx.a:unit.cpp.o:                 U name"
        head, _, rest = line.partition(' ')
        parts = head.split(':')
        if len(parts) < 3:
            continue
        member = parts[-2]
        kind, _, name = rest.strip().partition(' ')
        if kind == 'U':
            needed[member].add(name)
        elif kind and kind in 'TDBR':
            defined[member].add(name)
    return defined, needed


def scope_of(symbol):
    return symbol.split('(')[0].split('::')[0]


class Folder:
    def __init__(self, root, name, library):
        self.name = name
        self.path = os.path.join(root, name)
        self.units = units_of(self.path)
        self.declared, self.mocced = declarations(self.path, self.units)
        self.defined, self.needed = symbols(library)
        self.faults = []
        self.includes = self.read_includes(root)
        self.owner = self.credit()

    def read_includes(self, root):
        """Per unit, the files of the project its sources include, as (folder, unit) pairs.
        An include in quotes, or in brackets beginning with a folder of the project, is the
        project's own and must name a file from the root."""
        found = {}
        for unit in self.units:
            found[unit] = set()
            for text in sources(self.path, unit):
                for m in INCLUDE.finditer(text):
                    quoted, bracketed = m.groups()
                    name = quoted or bracketed
                    if bracketed and not os.path.isdir(os.path.join(root, name.split('/')[0])):
                        continue
                    if not os.path.isfile(os.path.join(root, name)):
                        self.faults.append('%s/%s includes %s, which is no file of the project' % (self.name, unit, name))
                        continue
                    folder, header = os.path.split(name)
                    found[unit].add((folder, os.path.splitext(header)[0]))
        return found

    def unit_of(self, member):
        unit = member.split('.')[0]
        return unit if unit in self.units else None

    def credit(self):
        """Symbol to the unit it belongs to."""
        owner = {}
        for member, names in self.defined.items():
            unit = self.unit_of(member)
            for name in names:
                if unit:
                    owner[name] = unit
                else:
                    # Generated code (moc's, rcc's): by the class or namespace it belongs to.
                    declared = self.declared.get(scope_of(name))
                    if declared:
                        owner[name] = declared
        for name in sorted(self.mocced):
            if owner.get(name + '::staticMetaObject') != self.declared[name]:
                self.faults.append('no moc code found for %s (%s/%s.h): its calls would go unseen' % (
                    name, self.name, self.declared[name]))
        return owner

    def calls(self):
        found = {u: set() for u in self.units}
        for member, names in self.needed.items():
            unit = self.unit_of(member)
            if unit:
                found[unit] |= {self.owner[n] for n in names if n in self.owner and self.owner[n] != unit}
        return found


def check_direction(folders):
    """A folder neither includes nor calls one listed after it, and includes nothing outside
    the order."""
    faults = []
    names = {f.name for f in folders}
    for i, folder in enumerate(folders):
        above = {f.name: f for f in folders[i + 1:]}
        for unit, included in sorted(folder.includes.items()):
            for other, header in sorted(included):
                if other in above:
                    faults.append('%s/%s includes %s/%s.h: %s lies below %s' % (folder.name, unit, other, header, folder.name, other))
                elif other not in names:
                    faults.append('%s/%s includes %s/%s.h: %s has no place in the order' % (folder.name, unit, other, header, other))
        for member, needed in sorted(folder.needed.items()):
            for upper in above.values():
                reached = sorted({upper.owner[n] for n in needed if n in upper.owner})
                if reached:
                    faults.append('%s/%s calls %s: %s lies below %s' % (
                        folder.name, folder.unit_of(member) or member, ' '.join('%s/%s' % (upper.name, u) for u in reached),
                        folder.name, upper.name))
    return faults


def check_rings(folder):
    edges = {u: {unit for other, unit in folder.includes[u] if other == folder.name and unit in folder.includes and unit != u}
             for u in folder.units}
    calls = folder.calls()
    for unit in folder.units:
        if edges[unit] or calls[unit]:
            print('%s/%s: includes %s; calls %s' % (folder.name, unit, ' '.join(sorted(edges[unit])) or '-',
                                                    ' '.join(sorted(calls[unit])) or '-'))
        edges[unit] |= calls[unit]

    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in edges[todo.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reached = {u: reach(u) for u in folder.units}
    rings = sorted({tuple(sorted({u} | {v for v in reached[u] if u in reached[v]})) for u in folder.units if u in reached[u]})
    return ['%s: these reach each other: %s' % (folder.name, ' '.join(ring)) for ring in rings]


def check_placed(root, order):
    """Every folder under the ordered ones that holds code is in the order: a sub-folder the
    check didn't read would pass unseen."""
    faults = []
    for top in sorted({name.split('/')[0] for name in order}):
        for path, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            name = os.path.relpath(path, root)
            if name not in order and any(f.endswith(CODE) for f in files):
                faults.append('%s holds code but has no place in the order' % name)
    return faults


def main(arguments):
    if len(arguments) < 3 or not all('=' in a for a in arguments[2:]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    order, root = read_order(arguments[0]), arguments[1]
    libraries = dict(a.split('=', 1) for a in arguments[2:])
    if set(libraries) != set(order):
        sys.exit('FAIL: the libraries given are for %s; the order lists %s' % (' '.join(sorted(libraries)), ' '.join(order)))
    folders = [Folder(root, name, libraries[name]) for name in order]
    faults = check_placed(root, order)
    for folder in folders:
        faults += folder.faults
        faults += check_rings(folder)
    faults += check_direction(folders)
    for fault in faults:
        print('FAIL: ' + fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
