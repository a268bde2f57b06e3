import QtQuick 2.15
import QtQuick.Controls 2.15

// The main window's title bar: the logo, an (empty) list of tabs and the
// window buttons.
Rectangle {
    id: titlebar

    function vm(w) { return w * $ratio }

    color: "#3E4045"

    Row {
        id: leftRow
        objectName: "leftRow"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: rightRow.left
        anchors.rightMargin: vm(16)
        spacing: 0

        Rectangle {
            id: logoButton
            objectName: "logoButton"

            property bool checked: true

            width: vm(119)
            height: parent.height
            color: checked ? "#F7F8FA" : "transparent"

            Image {
                id: logoMark
                x: vm(20)
                anchors.verticalCenter: parent.verticalCenter
                width: vm(20)
                height: vm(15)
                sourceSize: Qt.size(width * 2, height * 2)
                source: "qrc:/Tavlo2/images/Bralen-logo@2x.png"
                smooth: true
            }

            Image {
                objectName: "logoName"
                anchors.left: logoMark.right
                anchors.leftMargin: vm(6)
                anchors.verticalCenter: parent.verticalCenter
                width: vm(48)
                height: vm(12)
                sourceSize: Qt.size(vm(48), vm(12))
                source: logoButton.checked ? "qrc:/Tavlo2/images/Bralen-logoName@2x.png"
                                           : "qrc:/Tavlo2/images/Bralen-logo3@2x.png"
                smooth: true
            }

            MouseArea {
                anchors.fill: parent
                onPressed: {
                    $this.switchView(0)
                    logoButton.checked = true
                    tabList.currentIndex = -1
                }
            }
        }

        ListView {
            id: tabList
            objectName: "tabList"

            width: leftRow.width - logoButton.width
            height: parent.height
            orientation: ListView.Horizontal
            interactive: false
            clip: true
            spacing: vm(1)
            currentIndex: -1
            model: ListModel {}

            property real itemWidth: count > 0 ? Math.min(vm(210), width / count) : vm(210)

            delegate: Rectangle {
                width: tabList.itemWidth
                height: tabList.height
                color: ListView.isCurrentItem ? "#F7F8FA" : "transparent"

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: vm(12)
                    anchors.rightMargin: vm(12)
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: name
                    font.family: $fontFamily
                    font.pixelSize: vm(14)
                    color: parent.ListView.isCurrentItem ? "#222222" : "#FFFFFF"
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: tabList.currentIndex = index
                }
            }

            onCurrentIndexChanged: {
                if (currentIndex !== -1) {
                    logoButton.checked = false
                    $this.switchView(currentIndex + 1)
                }
            }
        }
    }

    Row {
        id: rightRow
        objectName: "rightRow"
        anchors.right: parent.right
        anchors.rightMargin: vm(12)
        anchors.verticalCenter: parent.verticalCenter
        width: vm(213)
        height: parent.height
        spacing: vm(16)
        clip: true

        TitleButton {
            objectName: "spareButton1"
            size: vm(24)
            anchors.verticalCenter: parent.verticalCenter
        }

        TitleButton {
            objectName: "spareButton2"
            size: vm(24)
            anchors.verticalCenter: parent.verticalCenter
        }

        Rectangle {
            width: vm(1)
            height: vm(16)
            anchors.verticalCenter: parent.verticalCenter
            color: "#CCFFFFFF"
        }

        TitleButton {
            objectName: "minimizeButton"
            size: vm(24)
            anchors.verticalCenter: parent.verticalCenter
            normalIcon: "qrc:/Tavlo2/images/title/qw_icon_minimize@2x.png"
            hoverIcon: "qrc:/Tavlo2/images/title/qw_icon_minimize2@2x.png"
            onClicked: {
                console.log("=================")
                $this.showMinimized()
            }
        }

        TitleButton {
            objectName: "maximizeButton"
            size: vm(24)
            anchors.verticalCenter: parent.verticalCenter
            normalIcon: "qrc:/Tavlo2/images/title/qw_icon_narrow@2x.png"
            hoverIcon: "qrc:/Tavlo2/images/title/qw_icon_narrow2@2x.png"
            onClicked: $this.switchMaxandNor()
        }

        TitleButton {
            objectName: "closeButton"
            size: vm(24)
            anchors.verticalCenter: parent.verticalCenter
            normalIcon: "qrc:/Tavlo2/images/title/qw_icon_guanbi-1@2x.png"
            hoverIcon: "qrc:/Tavlo2/images/title/qw_icon_guanbi-2@2x.png"
            onClicked: $this.close()
        }
    }
}
