#!/usr/bin/env python3
"""Writes a small courseware file for looking at the board by eye.

Page 1 (white): a red rectangle turned 90 degrees about its centre, a title
turned -15.5 degrees, a group (with a nested group) holding a green ellipse
and a blue square, two texts of three paragraphs each, at single spacing
(line height 100) and at 150, and a video element without media files (the
board shows nothing for it).
Page 2: black background.
Page 3: no background of its own (white on the board, in thumbnails and in
exports, whichever page came before).

    scripts/make-look-lesson.py out.oxlf [--folder-entries]

--folder-entries adds "xml/" and "media/" folder entries as plain as Java's
zip writer and zipfile.ZipInfo write them: host 0, no attribute bits.
"""

import sys
import zipfile
from xml.sax.saxutils import escape


def field(name, value):
    return "<%s>%s</%s>" % (name, escape(str(value)), name)


def brush(name, kind, colour):
    return "<%s>%s%s</%s>" % (name, field("type", kind), field("color", colour), name)


def element(ident, kind, box, rotate=0, inner=""):
    left, top, width, height = box
    return ("<PPTElement>" + field("id", ident) + field("type", kind) + field("name", ident) +
            field("left", "%.10f" % left) + field("top", "%.10f" % top) +
            field("width", "%.10f" % width) + field("height", "%.10f" % height) +
            field("rotate", "%.6f" % rotate) + field("opacity", "1.000000") + inner + "</PPTElement>")


def shape(ident, kind, box, colour, rotate=0):
    inner = "<shape>%s%s</shape>" % (brush("fill", "solid", colour), field("shapeType", kind))
    return element(ident, "shape", box, rotate, inner)


def group(ident, box, members):
    return element(ident, "group", box, 0, "<group>%s</group>" % "".join(members))


def text(ident, box, lines, line_height, rotate=0, size=28):
    style = ("<style>" + field("fontName", "Microsoft YaHei") + field("fontSize", "%.6f" % size) +
             brush("fill", "solid", "#FF000000") + field("lineHeight", "%.6f" % line_height) +
             field("align", "Left") + "</style>")
    paragraphs = "".join(
        "<PPTParagraph><inlines><PPTInline>%s%s</PPTInline></inlines>%s</PPTParagraph>" %
        (field("text", line), style, style) for line in lines)
    return element(ident, "text", box, rotate, "<text><paragraphs>%s</paragraphs></text>" % paragraphs)


def slide(ident, elements, background=None, animations=""):
    body = field("id", ident) + field("width", "1920.0000000000") + field("height", "1080.0000000000")
    if elements:
        body += "<elements>%s</elements>" % "".join(elements)
    if background:
        body += brush("background", "solid", background)
    if animations:
        body += "<animations>%s</animations>" % animations
    return "<?xml version='1.0' encoding='UTF-8'?>\n<PPTSlide>%s</PPTSlide>\n" % body


def lesson():
    first = slide("look-1", [
        text("title", (200, 60, 900, 120), ["Turned title, -15.5 degrees"], 1.0, rotate=-15.5, size=40),
        shape("turned", "rectangle", (760, 440, 400, 200), "#FFE53935", rotate=90),
        group("outer", (1200, 300, 700, 700), [
            shape("green", "ellipse", (1250, 350, 300, 200), "#FF43A047"),
            group("inner", (1600, 600, 250, 250), [shape("blue", "rectangle", (1650, 650, 150, 150), "#FF1E88E5")]),
        ]),
        text("single", (60, 560, 380, 300), ["Line height 100", "Second paragraph", "Third paragraph"], 100),
        text("spaced", (460, 560, 380, 300), ["Line height 150", "Second paragraph", "Third paragraph"], 150),
        element("video", "video", (100, 900, 300, 150)),
    ], background="#FFFFFFFF")
    second = slide("look-2", [shape("mark2", "rectangle", (100, 100, 300, 150), "#FFFFEB3B")], background="#FF000000")
    third = slide("look-3", [shape("mark3", "rectangle", (100, 100, 300, 150), "#FFE53935")])
    return [first, second, third]


def plain_folder(name):
    info = zipfile.ZipInfo(name)
    info.create_system = 0
    info.external_attr = 0
    return info


def write(path, folder_entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        if folder_entries:
            archive.writestr(plain_folder("xml/"), b"")
        for number, document in enumerate(lesson(), start=1):
            archive.writestr("xml/%d" % number, document.encode("utf-8"))
        if folder_entries:
            archive.writestr(plain_folder("media/"), b"")


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    write(argv[1], "--folder-entries" in argv[2:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
