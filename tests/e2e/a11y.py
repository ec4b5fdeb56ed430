"""Reads the running tutor through AT-SPI, as a screen reader does, for the end-to-end test.

Usage: a11y.py keys | labels | alert TEXT | scores TEXT | caret TEXT | whole TITLE | await TITLE
                | gone TITLE | active TITLE | text NAME TEXT | focused NAME | centre NAME
                | menu | hints OUTFILE COUNT | carets OUTFILE COUNT
"whole" checks that every control of the window titled TITLE lies within its client area;
"await" and "gone" wait for a window of that title to show, or to be gone; "active" for it to
be the active window, which has the keyboard; "text" for the control named NAME to hold TEXT,
"focused" for it to have the keyboard focus. "menu" checks, once, that a menu of the tutor
shows with one of its items chosen.
"centre" prints where the middle of the control named NAME is on the screen, for a click.
Each check prints what it found wrong and exits 1, or exits 0. "hints" listens for the tutor
showing each new hint as a notification, writes "listening" and then each new hint it reads
back on being told to OUTFILE (quick changes may be read back once), and ends once it has
read COUNT different hints (or after PATIENCE seconds, failing). "caret" checks that the score
viewer's caret stands on the line TEXT; "carets" listens for the viewer's caret moves, writes
"listening" and then, for each move, the line the caret has reached to OUTFILE, and ends once it
has heard COUNT moves (or after PATIENCE seconds, failing).
"""
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "KeyWright Typing Tutor"
# Seconds that a wait for what the tutor does next may last: a busy machine may take long, and
# only a step that never comes waits this long.
PATIENCE = 120


def wait_for(found):
    """Asks found() every 50 ms until it answers other than None or False (an accessible object
    without children is false), and returns that; None once PATIENCE seconds have passed."""
    deadline = time.monotonic() + PATIENCE
    while True:
        answer = found()
        if answer is not None and answer is not False:
            return answer
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)


def tutor():
    def application():
        return next((app for app in pyatspi.Registry.getDesktop(0)
                     if app is not None and app.name == APPLICATION), None)
    app = wait_for(application)
    if app is None:
        sys.exit(f"no application named {APPLICATION} on the accessibility bus")
    return app


def descendants(node, depth=0):
    yield node
    if depth < 12:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from descendants(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def check_keys():
    frame = next(w for w in descendants(tutor()) if w.getRoleName() == "frame"
                 and w.name == "Keywright Typing Tutor")
    keys = [n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = [k.name for k in keys]
    wrong = []
    for side in ("Left", "Right"):
        for key in ("SHIFT", "CTRL", "ALT"):
            if names.count(f"{side} {key}") != 1:
                wrong.append(f"no single key named \"{side} {key}\"")
    if len(set(names)) != len(names):
        wrong.append(f"keys share a name: {sorted(n for n in names if names.count(n) > 1)}")
    home = sorted(k.name for k in keys if k.description == "Home key")
    if home != sorted(["A", "S", "D", "F", "J", "K", "L", ":"]):
        wrong.append(f"the keys that say they are home keys are {home}")
    return wrong


def check_labels():
    dialog = next(w for w in descendants(tutor()) if w.name == "Done" and showing(w))
    fields = {"Your Score": "Score", "Your Name": "Name"}
    wrong = []
    for label in (n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_LABEL):
        if label.name not in fields:
            continue
        targets = [r.getTarget(i).name for r in label.getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
                   for i in range(r.getNTargets())]
        if targets != [fields.pop(label.name)]:
            wrong.append(f"the label \"{label.name}\" is the label of {targets}")
    wrong += [f"no label \"{name}\"" for name in fields]
    return wrong


def check_alert(text):
    def alert():
        return next((node for node in descendants(tutor())
                     if node.getRole() == pyatspi.ROLE_ALERT and showing(node)), None)
    node = wait_for(alert)
    if node is None:
        return [f"no alert shows \"{text}\""]
    # Its text once, in its label: a screen reader that read it in the description as well
    # would say it twice.
    said = [n.name for n in descendants(node) if n.getRole() == pyatspi.ROLE_LABEL]
    if said.count(text) == 1 and text not in (node.name, node.description):
        return []
    return [f"the alert says {said}, named \"{node.name}\", described as \"{node.description}\""]


def scores_box():
    """The text of the box of the score viewer that has the keyboard, or of the newest one."""
    viewers = [w for w in descendants(tutor()) if w.name == "Typing Scores" and showing(w)]
    if not viewers:
        return None, "no score viewer showing"
    active = [w for w in viewers if w.getState().contains(pyatspi.STATE_ACTIVE)]
    boxes = [n for n in descendants((active or viewers)[-1]) if n.name == "Scores"]
    if not boxes:
        return None, "the score viewer has no box named \"Scores\""
    try:
        return boxes[0].queryText(), None
    except NotImplementedError:
        return None, "the score viewer's box offers no text to read"


def line_at(text, offset):
    line, _, _ = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.rstrip("\n")


def check_scores(text):
    box, wrong = scores_box()
    if box is None:
        return [wrong]
    said = box.getText(0, box.characterCount)
    return [] if text in said else [f"the score viewer reads \"{said}\", without \"{text}\""]


def check_caret(text):
    box, wrong = scores_box()
    if box is None:
        return [wrong]
    said = line_at(box, box.caretOffset)
    return [] if said == text else [f"the viewer's caret stands on \"{said}\", not on \"{text}\""]


def check_whole(title):
    window = next((w for w in tutor() if w is not None and w.name == title and showing(w)), None)
    if window is None:
        return [f"no window titled \"{title}\" showing"]

    def edges(node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.x + box.width, box.y + box.height

    left, top, right, bottom = edges(window)
    wrong = []
    for node in descendants(window):
        if node is window or not showing(node):
            continue
        try:
            l, t, r, b = edges(node)
        except NotImplementedError:
            continue
        if l < left or t < top or r > right or b > bottom:
            wrong.append(f"{node.getRoleName()} \"{node.name}\" at {l},{t} to {r},{b} is cut "
                         f"by the client area {left},{top} to {right},{bottom}")
    return wrong


def window_showing(title):
    return any(w is not None and w.name == title and showing(w) for w in tutor())


def window_active(title):
    return any(w is not None and w.name == title and showing(w)
               and w.getState().contains(pyatspi.STATE_ACTIVE) for w in tutor())


def await_active(title):
    if wait_for(lambda: window_active(title)):
        return []
    return [f"a window titled \"{title}\" never became active"]


def await_window(title, shows=True):
    if wait_for(lambda: window_showing(title) == shows):
        return []
    return [f"a window titled \"{title}\" {'never showed' if shows else 'is still showing'}"]


def control_named(name):
    for node in descendants(tutor()):
        if node.name == name and showing(node):
            return node
    return None


def await_text(name, text):
    """Waits for the control named `name` to hold `text`."""
    held = None

    def holds():
        nonlocal held
        control = control_named(name)
        if control is not None:
            box = control.queryText()
            held = box.getText(0, box.characterCount)
        return held == text
    if wait_for(holds):
        return []
    return [f"the control \"{name}\" holds {held!r}, not {text!r}"]


def await_focused(name):
    """Waits for the control named `name` to have the keyboard focus."""
    def focused():
        control = control_named(name)
        return control is not None and control.getState().contains(pyatspi.STATE_FOCUSED)
    if wait_for(focused):
        return []
    return [f"the control \"{name}\" never had the focus"]


def check_menu():
    for node in descendants(tutor()):
        if node.getRole() == pyatspi.ROLE_POPUP_MENU and showing(node) and any(
                item is not None and item.getState().contains(pyatspi.STATE_FOCUSED)
                for item in node):
            return []
    return ["no menu of the tutor shows with an item chosen"]


def print_centre(name):
    """Prints where on the screen the middle of the control named `name` is, for a click."""
    control = control_named(name)
    if control is None:
        return [f"no control named \"{name}\" showing"]
    box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x + box.width // 2, box.y + box.height // 2)
    return []


def listen(out_path, count, event_names, told_of):
    """Writes "listening" to OUT_PATH once the loop that hears the events runs (an input from then
    on is heard), then each thing told_of(event, told) makes of an event (None: nothing new), and
    ends once it has heard COUNT things, or after PATIENCE seconds. Returns what it heard."""
    told = []
    out = open(out_path, "w", buffering=1)

    def heard(event):
        if event.source is None:
            return
        text = told_of(event, told)
        if text is None:
            return
        told.append(text)
        out.write(text + "\n")
        if len(told) >= count:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(heard, *event_names)
    timer = threading.Timer(PATIENCE, pyatspi.Registry.stop)
    timer.start()
    GLib.idle_add(lambda: out.write("listening\n") and False)
    pyatspi.Registry.start()
    timer.cancel()
    return told


def listen_hints(out_path, count):
    # A notification is named anew and then shown: the name comes with its change, and the
    # showing that follows tells it. (Read back as the showing is heard, a name may already be
    # a later one where the listener lags behind the hints.)
    named = {}

    def hint(event, told):
        if event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return None
        if event.type.startswith("object:property-change:accessible-name"):
            named[event.source] = event.any_data if isinstance(event.any_data, str) else None
            return None
        if not event.detail1:
            return None
        text = named.pop(event.source, None)
        if text is None:
            event.source.clearCache()  # Qt tells a new name in a form that the cache misses
            text = event.source.name
        # A hint names a key and its finger ("B - Use left hand 2nd-index finger"); the lesson's
        # text is told as a notification too.
        return text if text and " - Use " in text and text not in told else None

    told = listen(out_path, count, ["object:state-changed:showing",
                                    "object:property-change:accessible-name"], hint)
    return [] if len(told) >= count else [f"told of {len(told)} hints, not {count}"]


def listen_carets(out_path, count):
    def line(event, told):
        if event.source.name != "Scores":
            return None
        return line_at(event.source.queryText(), event.detail1)

    told = listen(out_path, count, ["object:text-caret-moved"], line)
    return [] if len(told) >= count else [f"told of {len(told)} caret moves, not {count}"]


def main():
    command, args = sys.argv[1], sys.argv[2:]
    wrong = {"keys": check_keys, "labels": check_labels, "alert": check_alert,
             "scores": check_scores, "caret": check_caret, "whole": check_whole,
             "await": await_window, "gone": lambda title: await_window(title, shows=False),
             "active": await_active, "text": await_text, "focused": await_focused,
             "centre": print_centre, "menu": check_menu,
             "hints": lambda path, count: listen_hints(path, int(count)),
             "carets": lambda path, count: listen_carets(path, int(count))}[command](*args)
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
