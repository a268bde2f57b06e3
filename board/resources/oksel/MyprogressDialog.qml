// The export progress dialog: a progress bar that counts up to the end of
// an export, then reads that the file was written (or that it was not);
// its close icon cancels the export.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Layouts 1.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import QtQuick.Dialogs 1.3
import GlobalModule 1.0

Item {
    id: root

    property real ratio: Screen.width / 1920.0
    property real max: 0
    property real value: 1
    property bool failed: false

    signal cancelExport()

    function vw(px) { return Math.max(1, px * ratio) }
    function setValue(arg) { progressBar.value = arg }
    function setFailed() { failed = true }

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: root.vw(374)
        height: root.vw(158)
        radius: root.vw(8)
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#EEF6FF" }
            GradientStop { position: 0.86; color: "#FFFFFF" }
        }
    }

    DropShadow {
        anchors.fill: box
        source: box
        radius: root.vw(4)
        samples: root.vw(8)
        color: "#331C2379"
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: box.top
        width: root.vw(326)
        spacing: 0

        Image {
            objectName: "closeIcon"
            Layout.topMargin: root.vw(10)
            Layout.leftMargin: root.vw(315)
            Layout.preferredWidth: root.vw(24)
            Layout.preferredHeight: root.vw(24)
            source: "qrc:/mainwindow/close2@2x.png"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.cancelExport()
            }
        }

        Text {
            text: "文件导出"
            font.pixelSize: root.vw(14)
            font.bold: true
            color: "#1486FA"
        }

        ProgressBar {
            id: progressBar
            objectName: "progressBar"
            Layout.topMargin: root.vw(4)
            Layout.preferredWidth: root.vw(326)
            Layout.preferredHeight: root.vw(12)
            from: 0
            to: 1
            value: 0

            background: Rectangle {
                implicitWidth: root.vw(326)
                implicitHeight: root.vw(12)
                color: "#D3E4FE"
                radius: root.vw(6)
            }

            contentItem: Item {
                implicitWidth: root.vw(326)
                implicitHeight: root.vw(12)

                Rectangle {
                    width: progressBar.visualPosition * parent.width
                    height: parent.height
                    radius: root.vw(6)
                    color: "#1486FA"
                }
            }
        }

        Text {
            objectName: "progressText"
            Layout.topMargin: root.vw(10)
            font.pixelSize: root.vw(14)
            font.bold: true
            color: "#1486FA"
            text: root.failed ? "导出文件失败"
                              : progressBar.value === 1 ? "导出文件成功"
                                                        : "进度:" + Math.round(progressBar.value * 100) + " %"
        }
    }
}
