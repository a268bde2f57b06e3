// The audio player's round play button: a white disc with the progress drawn
// as a blue arc clockwise from twelve o'clock, and the play or pause icon.
import QtQuick 2.13

Item {
    id: circle

    property real from: 0
    property real to: 100
    property real value: 0
    property real percent: to === from ? 0 : (value - from) / (to - from)
    property bool isPlay: false
    property real lineWidth: 2
    property string valueColor: "#0486FF"
    property real iconSize: 44
    readonly property real valueAngle: 3 * Math.PI / 2 + 2 * Math.PI * percent

    onValueAngleChanged: arc.requestPaint()

    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: circle.width - 2
        height: circle.height - 2
        radius: width / 2
        color: "#FFFFFF"
    }

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.lineCap = "round"
            ctx.lineWidth = circle.lineWidth
            ctx.strokeStyle = circle.valueColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, disc.width / 2 - 1, 3 * Math.PI / 2, circle.valueAngle, false)
            ctx.stroke()
        }
    }

    Image {
        objectName: "playImage"
        anchors.centerIn: parent
        width: circle.iconSize
        height: circle.iconSize
        source: circle.isPlay ? "qrc:/audio/qw_icon4_suspend@2x.png" : "qrc:/audio/qw_icon4_play@2x.png"
    }
}
