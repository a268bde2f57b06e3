import QtQuick 2.15
import QtQuick.Window 2.15

// Moves its window by the pointer's offset while pressed.
MouseArea {
    property point pressPos
    onPressed: pressPos = Qt.point(mouse.x, mouse.y)
    onPositionChanged: {
        Window.window.x += mouse.x - pressPos.x
        Window.window.y += mouse.y - pressPos.y
    }
}
