import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import GlobalModule 1.0
import "Formats.js" as Formats

// The transfer list of the imports: one line per imported file with its
// size and state, growing with the rows up to 500 and scrolling beyond.
Popup {
    id: popup

    readonly property int rows: CoursewareImportManager.list.length

    padding: 0
    width: page.vw(382)
    height: Math.min(page.vw(34) + page.vw(36) * rows, page.vw(500))

    background: Rectangle {
        radius: page.vw(4)
        color: "#FFFFFF"
        layer.enabled: true
        layer.effect: DropShadow {
            radius: page.vw(4)
            samples: 8
            color: "#33000000"
        }
    }

    contentItem: Item {
        Text {
            x: page.vw(20)
            y: page.vw(4)
            height: page.vw(30)
            verticalAlignment: Text.AlignVCenter
            text: qsTr("传输列表")
            color: "#888888"
            font.pixelSize: page.vw(12)
        }

        ListView {
            objectName: "transferList"
            y: page.vw(34)
            width: parent.width
            height: parent.height - y
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: CoursewareImportManager.list
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                objectName: "transferRow_" + index
                width: ListView.view.width
                height: page.vw(36)

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: page.vw(20)
                    spacing: page.vw(10)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(12)
                        height: page.vw(14)
                        source: "qrc:/Nubra/images/qw_icon_1_ppt@2x.png"
                    }

                    Text {
                        objectName: "transferName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(160)
                        elide: Text.ElideRight
                        text: modelData.resourceName
                        color: "#888888"
                        font.pixelSize: page.vw(12)
                    }

                    Text {
                        objectName: "transferSize"
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(70)
                        horizontalAlignment: Text.AlignRight
                        text: Formats.sizeText(modelData.fileSize)
                        color: "#888888"
                        font.pixelSize: page.vw(12)
                    }

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: page.vw(4)

                        RotatingIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: modelData.state === "importing"
                            running: visible
                            width: page.vw(16)
                            height: page.vw(16)
                            source: "qrc:/Nubra/images/qv_icon_bk_progressbar@2x.png"
                        }

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: modelData.state !== "importing"
                            width: page.vw(16)
                            height: page.vw(16)
                            source: modelData.state === "ended" ? "qrc:/Nubra/images/qv_icon_bk_success@2x.png"
                                                                : "qrc:/Nubra/images/qv_icon_bk_fail@2x.png"
                        }

                        Text {
                            objectName: "transferState"
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.state === "importing" ? qsTr("传输中")
                                                                  : modelData.state === "ended" ? qsTr("云课件")
                                                                                                : qsTr("失败")
                            color: "#888888"
                            font.pixelSize: page.vw(12)
                        }
                    }
                }
            }
        }
    }
}
