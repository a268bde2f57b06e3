import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.0
import GlobalModule 1.0

// The main window's side bar: the signed-in user (avatar, name) that opens
// the user card, and the navigation to the home page.
Rectangle {
    id: sidebar

    property string userInfoName: MyInfo.userName
    property string userInfoIconPath: MyInfo.userIconPath
    // 1: wide (avatar, name, arrow, text beside the icon); 2: narrow.
    property int styleSheet: 1

    function vm(w) { return w * $ratio }
    function changeStyle(i) { styleSheet = i }

    color: "#F7F8FA"

    Connections {
        target: $global
        function onTokenChanged() { MyInfo.getUserInfo() }
    }

    Item {
        id: avatar
        objectName: "avatar"
        x: sidebar.styleSheet === 1 ? vm(32) : vm(21)
        y: vm(32)
        width: vm(46)
        height: vm(46)

        Rectangle {
            id: avatarMask
            anchors.fill: parent
            radius: width / 2
            color: "white"
        }

        Image {
            id: avatarImage
            objectName: "avatarImage"
            anchors.fill: parent
            // The server's picture, decoded at most at the size it is shown.
            sourceSize: Qt.size(width, height)
            source: MyInfo.isWebAddress(sidebar.userInfoIconPath) ? sidebar.userInfoIconPath : ""
            fillMode: Image.PreserveAspectCrop
            smooth: true
            visible: false
        }

        OpacityMask {
            anchors.fill: parent
            source: avatarImage
            maskSource: avatarMask
            visible: avatarImage.status === Image.Ready
        }
    }

    Text {
        id: nameMeasure
        visible: false
        text: sidebar.userInfoName
        font.family: $fontFamily
        font.pixelSize: vm(16)
    }

    Text {
        id: userName
        objectName: "userName"
        visible: sidebar.styleSheet === 1
        anchors.left: avatar.right
        anchors.leftMargin: vm(11)
        anchors.verticalCenter: avatar.verticalCenter
        width: Math.min(nameMeasure.implicitWidth, vm(100))
        text: sidebar.userInfoName
        color: "#222222"
        font.family: $fontFamily
        font.pixelSize: vm(16)
        elide: Text.ElideRight
    }

    Image {
        id: arrow
        objectName: "arrow"
        visible: sidebar.styleSheet === 1
        anchors.left: userName.right
        anchors.leftMargin: vm(8)
        anchors.verticalCenter: userName.verticalCenter
        width: vm(8)
        height: vm(4)
        sourceSize: Qt.size(vm(16), vm(8))
        source: "qrc:/Tavlo2/images/qw_icon_bottom@2x.png"
        smooth: true
    }

    Rectangle {
        objectName: "userArea"
        x: avatar.x
        y: avatar.y
        width: (sidebar.styleSheet === 1 ? arrow.x + arrow.width : avatar.x + avatar.width) - avatar.x
        height: avatar.height
        color: "transparent"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: $this.showSelvikWindow(avatar.x + avatar.width)
        }
    }

    ButtonGroup {
        id: navigation
        exclusive: true
    }

    Column {
        objectName: "navigation"
        anchors.top: avatar.bottom
        anchors.topMargin: vm(24)
        anchors.left: parent.left
        anchors.leftMargin: vm(12)
        anchors.right: parent.right
        anchors.rightMargin: vm(12)
        spacing: vm(8)

        SideButton {
            objectName: "cloudCoursewareButton"
            width: parent.width
            styleSheet: sidebar.styleSheet
            text: qsTr("云课件")
            iconSource: "qrc:/Tavlo2/images/qw_icon_1_Cloud_courseware@2x.png"
            checked: true
            ButtonGroup.group: navigation
            onClicked: console.log("cloud cursorware clicked")
        }
    }
}
