import QtQuick 2.15

// One breadcrumb entry: as wide as its text, at most 400, elided at the right.
Text {
    width: Math.min(implicitWidth, page.vw(400))
    elide: Text.ElideRight
    font.pixelSize: page.vw(12)
    color: "#888888"
}
