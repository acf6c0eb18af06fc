#!/usr/bin/env python3
"""Writes the desktop scripts that play the matching and sequence games from launch to the level
complete screen by touch alone.

The scripts are found by playing: the program runs the script written so far with a `dump` at its
end, the dump says where the next thing to touch is, and the touch is added to the script. Every
run starts from a fresh store with the same seed, so each run replays the one before exactly and
the finished script plays the same boards on every machine.

When a script is done it is played once more with a trace, and the trace must show the names of
the joined values, the victory jingle and the level complete screen; otherwise the tool fails.

    make_game_scripts.py --quillory build/dev/desktop/quillory --res build/dev/res \
        --out desktop/scripts
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

SEED = 7
WIDTH, HEIGHT = 1024, 768
DRAG_SECONDS = 0.5

# How each game is reached from the main menu, what its pictures are called and how a value is
# said. Patterns take the value (and, for the objects, a variant).
GAMES = {
    "matching_letters": {
        "category": "learn_ABC.png", "tile": "abc_matching1.png", "screen": "MatchingView",
        "left": r"capital_(\d+)\.png", "right": r"small_(\d+)\.png", "voice": "sound_1_{}.mp3"},
    "matching_numbers": {
        "category": "learn_123.png", "tile": "123_matching.png", "screen": "MatchingView",
        "left": r"machNumber_(\d+)\.png", "right": r"obj_(\d+)_\d+\.png", "voice": "n_{}.mp3"},
    "sequence_letters": {
        "category": "learn_ABC.png", "tile": "abc_sequence.png", "screen": "SequenceGame",
        "picture": r"capital_(\d+)\.png", "voice": "sound_1_{}.mp3"},
    "sequence_numbers": {
        "category": "learn_123.png", "tile": "123_sequence.png", "screen": "SequenceGame",
        "picture": r"machNumber_(\d+)\.png", "voice": "n_{}.mp3"},
}


class Player:
    """Plays scripts with the program from a fresh store each time."""

    def __init__(self, quillory, res, work):
        self.quillory = quillory
        self.res = res
        self.work = work

    def run(self, lines, trace=False):
        script = os.path.join(self.work, "script.qs")
        store = os.path.join(self.work, "store.db")
        trace_file = os.path.join(self.work, "trace.jsonl")
        for stale in (store, trace_file):
            if os.path.exists(stale):
                os.remove(stale)
        with open(script, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        command = [self.quillory, "--headless", "--size", f"{WIDTH}x{HEIGHT}", "--res", self.res,
                   "--store", store, "--seed", str(SEED), "--script", script]
        if trace:
            command += ["--trace", trace_file]
        done = subprocess.run(command, capture_output=True, text=True, check=False, cwd=self.work)
        if done.returncode != 0:
            sys.exit(f"the program failed ({done.returncode}): {done.stderr.strip()}")
        if trace:
            with open(trace_file, encoding="utf-8") as lines_in:
                return [json.loads(line) for line in lines_in if line.strip()]
        return done.stdout

    def dump(self, lines):
        out = self.run(lines + ["dump -", "quit"])
        return json.loads(out[out.index("{"):])


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def centre(node):
    """The window pixel (origin top left) of the middle of a node's box."""
    x, y, w, h = node["bbox"]
    return round(x + w / 2, 1), round(HEIGHT - (y + h / 2), 1)


def find(dump, texture):
    for node in walk(dump["root"]):
        if node.get("texture") == texture and node["visible"]:
            return node
    sys.exit(f"nothing shows {texture} on {dump.get('screen')}")


def value_of(node, pattern):
    match = re.fullmatch(pattern, node.get("texture") or "")
    return int(match.group(1)) if match else None


def tap(node, comment):
    x, y = centre(node)
    return [f"tap {x} {y}    # {comment}"]


def drag(start, end, comment):
    (x1, y1), (x2, y2) = centre(start), centre(end)
    return [f"drag {x1} {y1} {x2} {y2} {DRAG_SECONDS}    # {comment}", "wait 0.3"]


def reach_game(player, game):
    """From launch to the game screen, each tap found in the dump of the screen before it."""
    lines = ["wait 3.5    # the splash screen"]
    menu = player.dump(lines + ["wait 0.5"])
    if any(node.get("tag") == 32768 for node in walk(menu["root"])):
        lines += ["wait 0.5"] + tap(find(menu, "btn_yes_exit.png"), "accept the first-run notice")
        lines += ["wait 0.2"]
        menu = player.dump(lines)
    lines += tap(find(menu, "btn_play.png"), "play") + ["wait 1.5"]
    lines += tap(find(player.dump(lines), game["category"]), "the category") + ["wait 1.5"]
    lines += tap(find(player.dump(lines), game["tile"]), "the game") + ["wait 1.5"]
    screen = player.dump(lines)
    if screen.get("screen") != game["screen"]:
        sys.exit(f"expected {game['screen']}, found {screen.get('screen')}")
    return lines, screen


def solve_matching(player, game, lines, board):
    """Joins the four pairs top to bottom; a shot is taken with the third line following the finger."""
    left, right = {}, {}
    for node in walk(board["root"]):
        for side, pattern in ((left, game["left"]), (right, game["right"])):
            value = value_of(node, pattern)
            if value is not None:
                side[value] = node
    if len(left) != 4 or sorted(left) != sorted(right):
        sys.exit(f"the board does not hold four pairs: {sorted(left)} / {sorted(right)}")
    order = sorted(left, key=lambda v: -left[v]["position"][1])
    voices = []
    for step, value in enumerate(order):
        if step == 2:
            # Most of the way to the partner, short of the right column; lifted there, the line goes.
            (x1, y1), (x2, y2) = centre(left[value]), centre(right[value])
            x, y = round(x1 + 0.7 * (x2 - x1), 1), round(y1 + 0.7 * (y2 - y1), 1)
            lines += [f"down {x1} {y1}    # a line that follows the finger", f"move {x} {y}", "wait 0.2",
                      "screenshot {name}_mid.png", f"up {x} {y}    # lifted short of the partner", "wait 0.3"]
        lines += drag(left[value], right[value], f"join {value}")
        voices.append(game["voice"].format(value))
    return lines, voices


def solve_sequence(player, game, lines):
    """Waits for the train, then carries the missing picture onto the empty wagon."""
    lines = lines + ["wait 4.2    # the train drives in"]
    run = player.dump(lines)
    train = find(run, "train.png")
    wagons = [(value_of(node, game["picture"]), node) for node in walk(train)
              if value_of(node, game["picture"]) is not None]
    empty = [node for _, node in wagons if not node["visible"]]
    if len(wagons) != 4 or len(empty) != 1:
        sys.exit("the train does not carry four pictures with one gap")
    missing = value_of(empty[0], game["picture"])
    options = [node for node in run["root"]["children"][0]["children"]
               if value_of(node, game["picture"]) is not None]
    picked = next(node for node in options if value_of(node, game["picture"]) == missing)
    (x1, y1), (x2, y2) = centre(picked), centre(empty[0])
    lines += [f"down {x1} {y1}    # pick up {missing}", f"move {(x1 + x2) / 2} {(y1 + y2) / 2 + 40}",
              "wait 0.1", "screenshot {name}_mid.png", f"move {x2} {y2}", f"up {x2} {y2}    # onto the empty wagon",
              "wait 0.3"]
    return lines, [game["voice"].format(missing)]


def check(player, name, lines, voices):
    trace = player.run(lines + ["wait 2.5", f"screenshot {name}_done.png", "dump -", "quit"], trace=True)
    played = [line.get("file") for line in trace if line.get("kind") == "effect" and line.get("op") == "play"]
    spoken = [file for file in played if re.fullmatch(r"(sound_1_|n_)\d+\.mp3", file or "")]
    if spoken != voices:
        sys.exit(f"{name}: expected the names {voices}, heard {spoken}")
    if "victory.mp3" not in played:
        sys.exit(f"{name}: the level complete screen did not come")


def write(out_dir, name, lines, voices):
    header = [
        f"# {name.replace('_', ' ').capitalize()}: from launch to the level complete screen by touch alone.",
        f"# Written by games/tools/make_game_scripts.py from scene dumps; play it with --seed {SEED}",
        f"# --size {WIDTH}x{HEIGHT} and a fresh --store.",
        f"# Names heard: {' '.join(voices)}",
    ]
    body = [line.replace("{name}", name) for line in lines]
    path = os.path.join(out_dir, f"{name}.qs")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(header + body + ["wait 2.5", f"screenshot {name}_done.png", "quit"]) + "\n")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quillory", required=True)
    parser.add_argument("--res", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("games", nargs="*", default=sorted(GAMES))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        player = Player(os.path.abspath(args.quillory), os.path.abspath(args.res), work)
        for name in args.games:
            game = GAMES[name]
            lines, screen = reach_game(player, game)
            if game["screen"] == "MatchingView":
                lines, voices = solve_matching(player, game, lines, screen)
            else:
                lines, voices = solve_sequence(player, game, lines)
            check(player, name, [line.replace("{name}", name) for line in lines], voices)
            print(write(args.out, name, lines, voices))


if __name__ == "__main__":
    main()
