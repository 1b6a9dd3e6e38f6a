#!/usr/bin/env python3
"""Writes assets/city.json, assets/levels.json and assets/LevelDetails/Level1..40.json.

Deterministic: the same script always writes the same files, so a change to the content
shows up as a reviewable diff. Run from anywhere:  python3 tools/generate_levels.py
Then run the level_validator over assets/ before committing.
"""
import json
import math
import pathlib
import random

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"

# The city: 4 x 4 blocks of 35 m with 12 m roads around and between them fill 200 x 200 m
# around the origin, with a road crossing the origin both ways.
CITY = {
    "name": "Harbor Ward",
    "bounds": {"min": [-100.0, 0.0, -100.0], "max": [100.0, 60.0, 100.0]},
    "blockSize": 35.0,
    "roadWidth": 12.0,
    "blocksX": 4,
    "blocksZ": 4,
    "buildingHeights": [
        [18.0, 24.0, 30.0, 16.0],
        [22.0, 40.0, 36.0, 20.0],
        [20.0, 34.0, 44.0, 26.0],
        [14.0, 18.0, 24.0, 12.0],
    ],
}
LOW = CITY["bounds"]["min"][0]
BLOCK = CITY["blockSize"]
ROAD = CITY["roadWidth"]
ROAD_CENTERS = [LOW + ROAD / 2 + i * (BLOCK + ROAD) for i in range(CITY["blocksX"] + 1)]
# Keep spawns this far from a kerb or the city edge so a body never clips a wall.
KERB_MARGIN = 1.5
LATERAL = ROAD / 2 - KERB_MARGIN
MIN_SEPARATION = 3.0

MODES = {1: "street", 2: "monster", 3: "escape", 4: "mixed"}

STORY = {
    1: [
        "Harbor Ward has belonged to the street crews for three summers. Tonight that starts to change.",
        "Clear them out one corner at a time. Nobody else is coming to do it.",
    ],
    11: [
        "The doctor's serum closed your wounds overnight. It also left something awake in your blood.",
        "When the rage climbs, your body changes into something the crews cannot stop.",
        "Point that strength at the gangs, and keep it away from everyone else.",
    ],
    21: [
        "The police saw what you became, and the gangs have put a price on your head.",
        "Make for the safe house across the ward. Pass each checkpoint before the clock runs out.",
    ],
}

# Dialogue: who speaks in which level, each speaker's lines in order.
DIALOGUE = {
    10: {
        "butcher": [
            "You've been busy, emptying my corners one at a time. Those corners paid my rent.",
            "Walk away now and I'll forget your face. Stay, and the ward forgets you.",
        ],
        "player": [
            "Then you should have earned it honestly. This block is done paying you.",
            "Every crew you sent said the same thing. None of them are here now.",
        ],
    },
    11: {
        "other": [
            "Your wounds closed in an hour. That should not be possible, even with the serum.",
            "When your pulse spikes, the serum takes over. I can't tell you what you'll become.",
        ],
        "player": ["Whatever it is, it hits harder than I do. Let's find out on the gangs."],
    },
    21: {
        "other": [
            "They've set roadblocks on every bridge out of the ward. You need to get off the street.",
            "There's a safe house I trust. Follow the checkpoints and don't stop to fight.",
        ],
        "player": ["Keep the route clear for me. I'll be there before they close it."],
    },
    31: {
        "butcher": ["Cages, sirens, half the ward looking for you, and still you come back for me."],
        "player": ["The ward gets its streets back tonight. All of them, starting with yours."],
    },
    40: {
        "butcher": [
            "With what runs in your veins you could own this whole ward. Why throw it away?",
            "Fine. Then we finish this the old way, on my street.",
        ],
        "player": ["I never wanted the ward. I wanted it free of you."],
    },
}


def mode_of(level):
    return (level - 1) // 10 + 1


def index_in_mode(level):
    return (level - 1) % 10


def enemy_count(idx):
    return 2 + round(idx * 10 / 9)


def timer_of(level):
    start = 200 if mode_of(level) == 3 else 180
    return start - 10 * index_in_mode(level)


def enemy_kinds(level):
    mode, idx = mode_of(level), index_in_mode(level)
    n = enemy_count(idx)
    boss = 1 if idx == 9 else 0
    if mode == 1:
        brutes, fighters = 0, max(0, (idx - 2) // 2)
    elif mode == 2:
        brutes, fighters = 1 + idx // 3, idx // 2
    elif mode == 3:
        brutes, fighters = 0, idx // 2
    else:
        brutes, fighters = min(1 + idx // 4, n - 1), min(1 + idx // 3, n - 1)
    # From the fourth level of a fighting mode on, one gangster is a brawler, who fights
    # with the character kit's melee AI (guards, side steps).
    brawlers = 1 if mode in (1, 4) and idx >= 3 else 0
    gangsters = n - boss - brutes - fighters - brawlers
    assert gangsters >= 0, level
    return (["Gangster"] * gangsters + ["Fighter"] * fighters + ["Brawler"] * brawlers + ["Brute"] * brutes
            + ["Boss"] * boss)


def r1(v):
    return round(v, 1)


def yaw_towards(src, dst):
    return math.degrees(math.atan2(dst[0] - src[0], dst[2] - src[2]))


def point(pos, yaw=0.0, pitch=0.0, height=0.0):
    return {
        "position": [r1(pos[0]), r1(height if height else pos[1]), r1(pos[2])],
        "rotation": [r1(pitch), r1(yaw), 0.0],
    }


def random_road_point(rng):
    along = rng.uniform(LOW + KERB_MARGIN + 0.5, -LOW - KERB_MARGIN - 0.5)
    center = rng.choice(ROAD_CENTERS) + rng.uniform(-LATERAL, LATERAL)
    return (along, 0.0, center) if rng.random() < 0.5 else (center, 0.0, along)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def place(rng, taken, near=None, lo=0.0, hi=1e9):
    for _ in range(20000):
        p = random_road_point(rng)
        if near is not None and not (lo <= dist(p, near) <= hi):
            continue
        if all(dist(p, q) >= MIN_SEPARATION for q in taken):
            taken.append(p)
            return p
    raise RuntimeError("no room for a spawn point")


def escape_route(rng):
    """Start, three checkpoints and the safe place at crossings, one road apart in turn."""
    last = len(ROAD_CENTERS) - 1
    sx, sz = rng.choice([(0, 0), (0, last), (last, 0), (last, last)])
    dx, dz = (1 if sx == 0 else -1), (1 if sz == 0 else -1)
    steps = ["x"] * last + ["z"] * last
    rng.shuffle(steps)
    cells = [(sx, sz)]
    for s in steps:
        x, z = cells[-1]
        cells.append((x + dx, z) if s == "x" else (x, z + dz))
    picks = [cells[0], cells[2], cells[4], cells[6], cells[8]]

    def jitter(cell):
        return (ROAD_CENTERS[cell[0]] + rng.uniform(-2, 2), 0.0, ROAD_CENTERS[cell[1]] + rng.uniform(-2, 2))

    return [jitter(c) for c in picks]


def camera_points(rng, player, taken):
    cams = []
    for _ in range(2):
        for _ in range(20000):
            p = random_road_point(rng)
            if 8.0 <= dist(p, player) <= 20.0 and all(dist(p, q) >= MIN_SEPARATION for q in taken):
                break
        height = rng.uniform(6.0, 14.0)
        pitch = math.degrees(math.atan2(height - 1.6, dist(p, player)))
        cams.append(point(p, yaw_towards(p, player), pitch, height))
    return cams


def build_level(level):
    rng = random.Random(7919 * level)
    mode, idx = mode_of(level), index_in_mode(level)
    kinds = enemy_kinds(level)
    taken = []
    safe = checkpoints = finish = None
    if mode == 3:
        route = escape_route(rng)
        player = route[0]
        checkpoints, safe = route[1:4], route[4]
        taken.extend(route)
        facing = checkpoints[0]
    else:
        player = place(rng, taken)
    enemies = [place(rng, taken, player, 8.0, 35.0) for _ in kinds]
    if mode != 3:
        cx = sum(e[0] for e in enemies) / len(enemies)
        cz = sum(e[2] for e in enemies) / len(enemies)
        facing = (cx, 0.0, cz)
    if mode == 3:
        finish = safe
    elif mode == 4 or (mode == 1 and idx in (4, 9)):
        finish = place(rng, taken, player, 70.0, 160.0)

    enemy_points = [point(e, yaw_towards(e, player) + rng.uniform(-12, 12)) for e in enemies]
    player_point = point(player, yaw_towards(player, facing))
    talk = DIALOGUE.get(level, {})
    record = {
        "Timer": timer_of(level),
        "PlayerPos": player_point,
        "EnemyPos": enemy_points,
        "Enemy": kinds,
        "SafePlace": point(safe) if safe else None,
        "CheckPointPos1": point(checkpoints[0]) if checkpoints else None,
        "CheckPointPos2": point(checkpoints[1]) if checkpoints else None,
        "CheckPointPos3": point(checkpoints[2]) if checkpoints else None,
        "IsDialogeActive": bool(talk),
        "PlayerParticpate": "player" in talk,
        "OtherParticpent": "other" in talk,
        "ButcherParticpent": "butcher" in talk,
        "PlayerDialoge": talk.get("player", []),
        "otherDialoge": talk.get("other", []),
        "ButcherDialoge": talk.get("butcher", []),
    }
    # The record's enemies are spawned and counted by the level set-up; these marker arrays
    # stay empty so nothing is spawned twice or counted twice.
    details = {
        "player": player_point,
        "gangsters": [],
        "enemies": [],
        "monster": [],
        "aliens": [],
        "hero": [],
        "fighter": [],
        "Svillan": [],
        "timer": float(timer_of(level)),
        "reward": 100 * mode + 25 * idx,
        "finish": point(finish) if finish else None,
        "cameraPositions": camera_points(rng, player, taken),
        "isEscapelevel": mode == 3,
        "mainString": STORY.get(level, []),
    }
    return record, details


def dumps(value, indent=0):
    """JSON with short containers on one line, so a scene point reads as one line."""
    compact = json.dumps(value, separators=(", ", ": "), ensure_ascii=False)
    if len(compact) + indent <= 100 or not isinstance(value, (dict, list)) or not value:
        return compact
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(value) + "\n", encoding="utf-8")


def main():
    records = []
    for level in range(1, 41):
        record, details = build_level(level)
        records.append(record)
        write(ASSETS / "LevelDetails" / f"Level{level}.json", details)
    write(ASSETS / "levels.json", records)
    write(ASSETS / "city.json", CITY)


if __name__ == "__main__":
    main()
