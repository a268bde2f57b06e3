// The media faces' slider: a rounded groove, grey with its played part blue,
// and a round white handle. dragged() reports a move made while pressed.
import QtQuick 2.13
import QtQuick.Controls 2.12

Slider {
    id: slider

    property real grooveHeight: 8
    property real grooveRadius: 4
    property real playedRadius: 2
    property real handleSize: 16

    signal dragged(real value)

    stepSize: 1
    onMoved: {
        if (pressed)
            dragged(value)
    }

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: slider.grooveHeight
        radius: slider.grooveRadius
        color: "#DDDDDD"
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: slider.playedRadius
            color: "#1486FA"
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.handleSize
        height: slider.handleSize
        radius: width / 2
        color: "#FFFFFF"
        border.color: "#DDDDDD"
    }
}
