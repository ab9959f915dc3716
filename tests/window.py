"""The window as both editions show it: where each control is, and what a
screen reader calls it. Shared by the end-to-end and the browser tests."""

TWIPS_PER_PIXEL = 15
WIDTH, HEIGHT = 414, 440

# Places of the controls in twips: left, top, width, height.
CONTROLS = {
    "Image1": (120, 50, 6015, 975),
    "Picture1": (120, 1080, 6000, 3885),
    "Command3": (120, 5000, 1215, 495),
    "Command4": (1320, 5000, 1215, 495),
    "Command5": (2520, 5000, 1215, 495),
    "Command6": (3720, 5000, 1215, 495),
    "Command7": (4920, 5000, 1215, 495),
    "Command1": (120, 5520, 1575, 615),
    "Label2": (1800, 5520, 2655, 615),
    "Command2": (4560, 5520, 1575, 615),
    "Image2": (2040, 6160, 4155, 390),
}

# The buttons' captions mean little read aloud; each says what it does.
BUTTONS_SPOKEN = {
    "Command1": "写しを左回りに6度回す",
    "Command2": "写しを右回りに6度回す",
    "Command3": "はじめの図形を表示",
    "Command4": "正三角形を表示",
    "Command5": "正方形を表示",
    "Command6": "正五角形を表示",
    "Command7": "正六角形を表示",
}

SPOKEN = dict(BUTTONS_SPOKEN, Picture1="図形と回した写し", Image1="点対称な図形",
              Image2="Quelmora プロジェクト")


def pixels(twips):
    return int(round(twips / TWIPS_PER_PIXEL))


def rect(name):
    """A control's place in pixels at 96 dots per inch."""
    return tuple(pixels(v) for v in CONTROLS[name])
