"""Reads bench/shapes.txt: kanji shapes drawn by hand for the benchmark, strokes as point lists in a
box from 0 to 100, parts placed in boxes of their own."""
import pathlib

SHAPES = pathlib.Path(__file__).resolve().parent / "shapes.txt"


def read_definitions(path=SHAPES):
    definitions = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, body = line.partition(":")
        if not body:
            raise ValueError(f"{path.name}:{number}: no strokes")
        definitions[name.strip()] = [part.strip() for part in body.split("/")]
    return definitions


def strokes(definitions, name, box=(0.0, 0.0, 100.0, 100.0), depth=0):
    """The strokes of name as lists of (x, y), placed in box."""
    if depth > 5:
        raise ValueError(f"{name}: parts nested too deep")
    left, top, right, bottom = box
    place = lambda x, y: (left + x / 100 * (right - left), top + y / 100 * (bottom - top))
    placed = []
    for part in definitions[name]:
        if "@" in part:
            inner, _, where = part.partition("@")
            for stroke in strokes(definitions, inner, tuple(map(float, where.split(","))), depth + 1):
                placed.append([place(x, y) for x, y in stroke])
        else:
            placed.append([place(*map(float, point.split(","))) for point in part.split()])
    return placed
