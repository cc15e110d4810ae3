#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists what each unit of a folder (x.h with x.cpp) includes and calls of the folder's other
units, and fails when two of them reach each other, directly or round a longer ring.

    unitcycles.py FOLDER LIBRARY

Includes are read from the sources in FOLDER; calls from LIBRARY, the static library the
folder's .cpp files build: a symbol one object file needs and another one defines. What moc
writes for a class (its meta-object, its signals) counts as the unit that declares the class.
Inline functions and templates are emitted by every user, so they count through the includes."""
import os
import re
import subprocess
import sys


def units_of(folder):
    return sorted({os.path.splitext(f)[0] for f in os.listdir(folder) if f.endswith(('.h', '.cpp'))})


def includes(folder, units):
    prefix = os.path.basename(os.path.normpath(folder))
    pattern = re.compile(r'#include "%s/(\w+)\.h"' % re.escape(prefix))
    found = {u: set() for u in units}
    for unit in units:
        for ext in ('.h', '.cpp'):
            path = os.path.join(folder, unit + ext)
            if os.path.exists(path):
                with open(path, encoding='utf-8') as source:
                    found[unit] |= {m.group(1) for m in pattern.finditer(source.read())} - {unit}
    return found


def declaring_units(folder, units):
    """Class name to the unit whose header declares it."""
    found = {}
    for unit in units:
        path = os.path.join(folder, unit + '.h')
        if os.path.exists(path):
            with open(path, encoding='utf-8') as header:
                for m in re.finditer(r'^(?:class|struct)\s+(\w+)\b[^;]*$', header.read(), re.M):
                    found[m.group(1)] = unit
    return found


def symbols(library, defined):
    """Per unit, the symbols its object file defines (strongly) or needs."""
    flag = '--defined-only' if defined else '--undefined-only'
    out = subprocess.run(['nm', '-A', '-C', flag, library], capture_output=True, text=True, check=True).stdout
    table = {}
    for line in out.splitlines():
        # "libx.a:unit.cpp.o:0000000000000000 T name" or "libx.a:unit.cpp.o:                 U name"
        head, _, rest = line.partition(' ')
        member = head.split(':')[-2] if head.count(':') >= 2 else ''
        unit = member.split('.')[0]
        rest = rest.strip()
        if defined:
            kind, _, name = rest.partition(' ')
            if kind not in 'TDBR':
                continue
        else:
            kind, _, name = rest.partition(' ')
        table.setdefault(unit, set()).add(name)
    return table


def main():
    folder, library = sys.argv[1], sys.argv[2]
    units = units_of(folder)
    edges = includes(folder, units)
    classes = declaring_units(folder, units)
    owner = {}
    for unit, names in symbols(library, True).items():
        for name in names:
            if unit == 'mocs_compilation':
                declared = classes.get(name.split('::')[0])
                if declared:
                    owner[name] = declared
            else:
                owner[name] = unit
    calls = {u: set() for u in units}
    for unit, names in symbols(library, False).items():
        if unit in calls:
            calls[unit] |= {owner[n] for n in names if n in owner and owner[n] != unit}
    for unit in units:
        if edges[unit] or calls[unit]:
            extra = sorted(calls[unit] - edges[unit])
            print('%s: includes %s%s' % (unit, ' '.join(sorted(edges[unit])) or '-',
                                         ('; calls besides ' + ' '.join(extra)) if extra else ''))
        edges[unit] |= calls[unit]

    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in edges[todo.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reached = {u: reach(u) for u in units}
    rings = sorted({tuple(sorted({u} | {v for v in reached[u] if u in reached[v]})) for u in units if u in reached[u]})
    for ring in rings:
        print('FAIL: these reach each other: ' + ' '.join(ring))
    return 1 if rings else 0


if __name__ == '__main__':
    sys.exit(main())
