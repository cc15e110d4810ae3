#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the folders of the code to their layers and the units inside each folder to one
direction.

    layercheck.py ORDER ROOT FOLDER=FILE...

ORDER lists the folders under ROOT lowest first; each is given with the static library its
.cpp files build, with the object files of those built elsewhere (the program's entry), and
with the sources the build compiles into them (a target's SOURCES), as often as needed: a
FILE ending in .a, .o or .obj (MinGW's) is read, any other is a source. FILE may be a list with ';' between,
as CMake writes a target's objects and sources.
It fails when a folder includes or calls one listed after it, when two units of one folder
(x.h with x.cpp) reach each other, directly or round a longer ring, when an include names a
file of the project that isn't there (or names no folder), and when a folder holding code
has no place in the order.

Includes are read from the sources; calls from the object files: a symbol one object file
needs and another one defines, as the nm that the variable NM names reads them (the
system's by default). Each unit's code must be an object file of its own (x.cpp.o or x.cpp.obj
for x.cpp): one that holds several units, as a unity build makes, hides the calls between
them, and one that holds no unit's code hides whose calls it makes; the check fails on
either, and on a unit the build compiles whose object it doesn't find. Only moc's and rcc's
code may stand in an object of its own (mocs_compilation*, qrc_*): what moc writes for a class or namespace (its meta-object,
its signals) counts as the unit whose header declares it, and a header's Q_OBJECT or
Q_NAMESPACE whose meta-object the check can't credit to its unit fails it, since the calls
into moc's code would go unseen. Inline functions and templates are emitted by every user,
so they count through the includes."""
import collections
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SCOPE = re.compile(r'^(?:class|struct|namespace)\s+(\w+)\b[^;]*$', re.M)
MOC_MACRO = re.compile(r'\b(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b')
# What nm says of a symbol after the file's name: "0000000000000000 T name" or "   U name".
SYMBOL = re.compile(r'\s*(?:[0-9a-fA-F]+\s+)?([A-Za-z?-])\s+(\S.*)')
MOC_OBJECT = 'mocs_compilation'
# What CMake names rcc's code for a resource: data and the calls that register it.
RCC_OBJECT = re.compile(r'qrc_[\w-]+\.cpp\.o(?:bj)?')
OBJECTS = ('.a', '.o', '.obj')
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


def symbols(paths):
    """Per object file, of a static library's members or given alone, the symbols it defines
    (strongly) and those it needs; and the names of all of them."""
    defined, needed, objects = collections.defaultdict(set), collections.defaultdict(set), set()
    for path in paths:
        run = subprocess.run([os.environ.get('NM') or 'nm', '-A', '-C', path], capture_output=True, text=True)
        if run.returncode:
            sys.exit('FAIL: nm can\'t read %s: %s' % (path, run.stderr.strip()))
        with open(path, 'rb') as start:
            archive = start.read(8) in (b'!<arch>\n', b'!<thin>\n')
        # "PATH:unit.cpp.o:0000000000000000 T name" for a library's member, "PATH:0000... T
        # name" for an object alone; the path as given, whatever it holds.
        for line in run.stdout.splitlines():
            rest = line[len(path) + 1:] if line.startswith(path + ':') else None
            member = os.path.basename(path)
            if archive and rest is not None:
                member, colon, rest = rest.partition(':')
                rest = rest if colon else None
            m = SYMBOL.fullmatch(rest) if rest is not None else None
            if not m:
                sys.exit('FAIL: can\'t read nm\'s line on %s: %s' % (path, line))
            kind, name = m.groups()
            objects.add(member)
            if kind == 'U':
                needed[member].add(name)
            elif kind in 'TDBR':
                defined[member].add(name)
    return defined, needed, objects


def scope_of(symbol):
    return symbol.split('(')[0].split('::')[0]


class Folder:
    def __init__(self, root, name, files, compiled):
        self.name = name
        self.path = os.path.join(root, name)
        self.units = units_of(self.path)
        # The units whose .cpp the build compiles: a unit left out of it for this Qt owes no object.
        self.compiled = {os.path.splitext(os.path.basename(f))[0] for f in compiled if f.endswith('.cpp')}
        self.declared, self.mocced = declarations(self.path, self.units)
        self.defined, self.needed, self.objects = symbols(files)
        self.faults = []
        self.check_objects()
        self.includes = self.read_includes(root)
        self.owner = self.credit()

    def check_objects(self):
        """Every object is a unit's own, moc's or rcc's, and every unit whose .cpp is compiled
        has its own."""
        for member in sorted(self.objects):
            if not self.unit_of(member) and not member.startswith(MOC_OBJECT) and not RCC_OBJECT.fullmatch(member):
                self.faults.append('%s: %s is no unit\'s own object (a unity build\'s?): the calls of the code it holds '
                                   'can\'t be told by unit' % (self.name, member))
        found = {self.unit_of(member) for member in self.objects}
        missing = [u for u in self.units if u not in found and u in self.compiled
                   and os.path.exists(os.path.join(self.path, u + '.cpp'))]
        if missing:
            self.faults.append('%s: no object of their own for %s: their calls would go unseen' % (
                self.name, ' '.join(u + '.cpp' for u in missing)))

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
        """Symbol to the unit it belongs to; where there is none to tell, the object holding
        it, for a call from below to name."""
        owner = {}
        for member, names in self.defined.items():
            unit = self.unit_of(member)
            for name in names:
                # Moc's code by the class or namespace it belongs to.
                owner[name] = unit or self.declared.get(scope_of(name)) or member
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
                found[unit] |= {self.owner[n] for n in names if self.owner.get(n) in found and self.owner[n] != unit}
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
    files, compiled = collections.defaultdict(list), collections.defaultdict(list)
    for argument in arguments[2:]:
        folder, _, given = argument.partition('=')
        for path in filter(None, given.split(';')):
            (files if path.endswith(OBJECTS) else compiled)[folder].append(path)
    if set(files) != set(order):
        sys.exit('FAIL: the files given are for %s; the order lists %s' % (' '.join(sorted(files)), ' '.join(order)))
    if set(compiled) != set(order):
        sys.exit('FAIL: the sources given are for %s; the order lists %s' % (' '.join(sorted(compiled)), ' '.join(order)))
    folders = [Folder(root, name, files[name], compiled[name]) for name in order]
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
