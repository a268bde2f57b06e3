// The teaching-tool chooser: five tools in a grid. A click on a tool asks
// for it (sigRulerType), the pin keeps the panel open, the back arrow closes
// it, and a drag moves the panel and pins it.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.0

Item {
    id: root

    property real ratio: Screen.width / 1920.0
    property bool isGuding: false
    readonly property var toolPictures: [
        "qrc:/mainwindow/chiguiPanel/qv_icon_ruler1@2x.png",
        "qrc:/mainwindow/chiguiPanel/qv_icon_ruler2@2x.png",
        "qrc:/mainwindow/chiguiPanel/qv_icon_ruler3@2x.png",
        "qrc:/mainwindow/chiguiPanel/qv_icon_ruler4@2x.png",
        "qrc:/mainwindow/chiguiPanel/qv_icon_ruler5@2x.png"
    ]

    signal sigCloseOrGuding(var isclose)
    signal sigRulerType(var type)
    signal sigMove(var x, var y)

    function vw(px) { return Math.max(1, px * ratio) }

    width: vw(268 + 20)
    height: vw(217 + 20)

    MouseArea {
        property point pressedAt

        anchors.fill: parent
        onPressed: pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            if (!root.isGuding) {
                root.isGuding = true
                root.sigCloseOrGuding(false)
            }
            root.sigMove(mouse.x - pressedAt.x, mouse.y - pressedAt.y)
        }
    }

    Rectangle {
        id: card

        width: root.vw(268)
        height: root.vw(217)
        radius: root.vw(8)
        anchors.centerIn: parent
        color: "#FFFFFF"
        layer.enabled: true
        layer.effect: DropShadow {
            radius: root.vw(8)
            samples: Math.round(root.vw(8)) * 2 + 1
            color: "#1E000000"
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                width: root.vw(236)
                height: root.vw(11)
            }

            Row {
                width: root.vw(236)
                height: root.vw(24)

                Image {
                    objectName: "rulerBack"
                    width: root.vw(20)
                    height: root.vw(14)
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.isGuding
                    source: "qrc:/mainwindow/chiguiPanel/fanhui@2x.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.sigCloseOrGuding(true)
                    }
                }
                Item {
                    width: root.vw(8)
                    height: 1
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("尺规")
                    font.pixelSize: root.vw(14)
                    font.bold: true
                    color: "#333333"
                }
                Item {
                    width: root.isGuding ? root.vw(172) : root.vw(152)
                    height: 1
                }
                Image {
                    objectName: "rulerPin"
                    width: root.vw(24)
                    height: root.vw(24)
                    source: root.isGuding ? "qrc:/mainwindow/chiguiPanel/guding2@2x.png"
                                          : "qrc:/mainwindow/chiguiPanel/guding@2x.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            root.isGuding = !root.isGuding
                            root.sigCloseOrGuding(!root.isGuding)
                        }
                    }
                }
            }

            Item {
                width: root.vw(236)
                height: root.vw(11)
            }

            Rectangle {
                width: root.vw(236)
                height: root.vw(1)
                color: "#EEEEEE"
            }

            Item {
                width: root.vw(236)
                height: root.vw(16)
            }

            Grid {
                width: root.vw(236)
                height: root.vw(138)
                columns: 3
                spacing: root.vw(10)

                Repeater {
                    model: 5

                    Rectangle {
                        objectName: "rulerTool" + index
                        width: root.vw(72)
                        height: root.vw(64)
                        color: toolArea.containsMouse ? "#F6F6F6" : "#FFFFFFFF"

                        Image {
                            anchors.fill: parent
                            source: root.toolPictures[index]
                        }
                        MouseArea {
                            id: toolArea

                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: root.sigRulerType(index)
                        }
                    }
                }
            }
        }
    }
}
