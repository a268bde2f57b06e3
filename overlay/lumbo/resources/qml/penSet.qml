import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// The overlay's pen settings: eight colours and four widths. Lengths are
// designed for a 1920-pixel-wide screen and scaled by the screen's width.
Item {
    id: root

    property real ratio: Screen.width / 1920
    property int curColorIndex: 2
    property int curPenSize: 1
    property var corlors: ["#FFFFFF", "#000000", "#F73859", "#FFA800", "#00B8A9", "#AC73FF", "#64B5F6", "#44D55C"]
    property var radiusSize: [24, 32, 40, 48]
    property var penSize: [3, 6, 8, 12]

    signal signalPenColor(var color)
    signal signalPenSize(var size)

    function vw(px) {
        return Math.max(1, px * ratio)
    }

    width: vw(230)
    height: vw(203)

    Rectangle {
        id: background
        anchors.centerIn: parent
        width: vw(230)
        height: vw(203)
        color: "#FFFFFF"
        radius: vw(8)
        border.color: "#EEEEEE"
        border.width: vw(1)

        ColumnLayout {
            anchors.left: parent.left
            anchors.top: parent.top
            spacing: 0

            GridLayout {
                columns: 4
                rowSpacing: vw(2)
                columnSpacing: vw(2)
                Layout.leftMargin: vw(16)
                Layout.topMargin: vw(14)
                Layout.preferredWidth: vw(198)
                Layout.preferredHeight: vw(98)

                Repeater {
                    model: root.corlors.length

                    Rectangle {
                        id: cell
                        Layout.preferredWidth: vw(48)
                        Layout.preferredHeight: vw(48)
                        color: "#FFFFFFFF"
                        radius: vw(6)
                        border.width: vw(2)
                        border.color: index === root.curColorIndex ? "#1486FA" : "#00000000"

                        Rectangle {
                            anchors.centerIn: parent
                            width: vw(36)
                            height: vw(36)
                            color: root.corlors[index]
                            border.width: vw(1)
                            border.color: root.corlors[index] === "#FFFFFF" ? "#EEEEEE" : "#00000000"
                        }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: cell.color = "#E3E4E5"
                            onExited: cell.color = "#FFFFFFFF"
                            onClicked: {
                                root.curColorIndex = index
                                root.signalPenColor(root.corlors[index])
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.preferredWidth: vw(198)
                Layout.preferredHeight: vw(1)
                Layout.topMargin: vw(12)
                Layout.leftMargin: vw(16)
                color: "#EEEEEE"
            }

            RowLayout {
                Layout.preferredWidth: vw(198)
                Layout.preferredHeight: vw(72)
                Layout.leftMargin: vw(16)
                spacing: vw(16)

                Repeater {
                    model: root.radiusSize.length

                    Rectangle {
                        id: circle
                        Layout.alignment: Qt.AlignVCenter
                        Layout.preferredWidth: vw(root.radiusSize[index])
                        Layout.preferredHeight: vw(root.radiusSize[index])
                        radius: vw(root.radiusSize[index])
                        color: "transparent"
                        border.width: vw(2)
                        border.color: index === root.curPenSize ? "#1486FA" : "#00000000"

                        Rectangle {
                            anchors.centerIn: parent
                            width: circle.width - vw(18)
                            height: circle.height - vw(18)
                            radius: circle.width - vw(18)
                            color: "#888888"
                        }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: circle.color = "#E3E4E5"
                            onExited: circle.color = "#00000000"
                            onClicked: {
                                root.curPenSize = index
                                root.signalPenSize(vw(root.penSize[index]))
                            }
                        }
                    }
                }
            }
        }
    }
}
