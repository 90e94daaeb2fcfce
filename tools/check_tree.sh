#!/usr/bin/env bash
# Checks the tree's shape (docs/architecture.md): every #include of src/ goes down the layers
# or across within one, the folders of src/ include each other in no cycle, no static Ref
# holds an instance outside the world, and every C++ file is formatted as .clang-format says.
# Quick (a few seconds); CI and the landing run it.
#   tools/check_tree.sh            the whole check
#   tools/check_tree.sh includes   only the include rules
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"

python3 - <<'PY'
import collections, os, re, sys

# The layers, lowest first. A file may include its own folder, a folder of its own layer
# (with no cycle between folders) or a lower layer; never a higher one. Every folder of src/
# outside platform/ and app/ is one of the game's subsystems.
LAYERS = [
    ("engine", ["platform/engine"]),
    ("services", ["platform/data", "platform/ui", "platform/audio", "platform/anim",
                  "platform/physics", "platform/nav", "platform/render"]),
    ("kits", ["platform/kits", "platform/sdk", "platform/present"]),
    ("game", None),
    ("app", ["app"]),
]

def folder_of(path):
    parts = path.split("/")
    if parts[0] == "platform":
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return parts[0] if len(parts) > 1 else None

def layer_of(folder):
    for rank, (name, folders) in enumerate(LAYERS):
        if folders is not None and folder in folders:
            return rank, name
    if folder.startswith("platform/"):
        return None, None  # a platform folder must be placed in the table above
    return 3, "game"

problems = []
edges = collections.defaultdict(dict)  # folder -> included folder -> first "file:line"
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
for root, _, files in os.walk("src"):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, name)
        rel = os.path.relpath(path, "src")
        here = folder_of(rel)
        if here is None:
            continue
        rank, layer = layer_of(here)
        if rank is None:
            problems.append(f"{path}: src/{here} has no layer in tools/check_tree.sh")
            continue
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m or not os.path.exists(os.path.join("src", m.group(1))):
                    continue
                there = folder_of(m.group(1))
                if there is None or there == here:
                    continue
                their_rank, their_layer = layer_of(there)
                where = f"{path}:{number}"
                if their_rank is not None and their_rank > rank:
                    problems.append(
                        f"{where}: {here} ({layer} layer) includes {m.group(1)} of the higher "
                        f"{their_layer} layer")
                edges[here].setdefault(there, where)

# Cycles between folders (Tarjan's strongly connected components).
index, low, on, stack, out, counter = {}, {}, set(), [], [], [0]
def visit(v):
    index[v] = low[v] = counter[0]; counter[0] += 1
    stack.append(v); on.add(v)
    for w in edges.get(v, {}):
        if w not in index:
            visit(w); low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop(); on.discard(w); group.append(w)
            if w == v: break
        if len(group) > 1: out.append(sorted(group))
sys.setrecursionlimit(10000)
for v in sorted(edges):
    if v not in index: visit(v)
for group in out:
    # The shortest way from the group's first folder back to itself.
    start, members = group[0], set(group)
    came = {start: None}
    queue, end = collections.deque([start]), None
    while queue and end is None:
        v = queue.popleft()
        for w in sorted(edges[v]):
            if w == start:
                end = v
                break
            if w in members and w not in came:
                came[w] = v
                queue.append(w)
    path = [start]
    v = end
    while v != start:
        path.append(v)
        v = came[v]
    path.append(start)
    path.reverse()  # start -> ... -> end -> start
    links = " -> ".join(f"{a} ({edges[a][b]})" for a, b in zip(path, path[1:])) + " -> " + start
    problems.append("folders include each other in a cycle: " + links)

# The game's named instance statics live in the world (platform/engine/instance_slots.h): a
# static Ref would be one slot for every world in the process.
static_ref = re.compile(r'^\s*static\s+(?:inline\s+)?(?:engine::)?Ref<[^;()]*>\s+\w+\s*(?:=[^;]*)?;')
for root, _, files in os.walk("src"):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, name)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if static_ref.match(line):
                    problems.append(f"{path}:{number}: a static Ref is shared by every world: "
                                    "declare it engine::InstanceSlot<T> (instance_slots.h)")

for p in problems:
    print("check_tree: " + p)
if problems:
    sys.exit(1)
PY

if [ "$what" = all ]; then
  if ! git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror; then
    echo "check_tree: files above are not formatted: run clang-format -i on them"
    exit 1
  fi
fi
echo "check_tree: ok"
