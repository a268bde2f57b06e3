import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtGraphicalEffects 1.15
import GlobalModule 1.0
import "SchoolText.js" as SchoolText

// The account pane: avatar, nickname, school phase and subject, schools.
Item {
    id: pane
    // The settings dialog's tool tip, for messages.
    property var toolTip
    readonly property bool loading: AccountSettingManager.loading

    signal finished

    // A picture chosen in the picture dialog: its cropped copy becomes the avatar.
    function acceptPicture(url) {
        var cropped = $utils.cropImage(url)
        if (cropped !== "")
            AccountSettingManager.userIconPath = "file://" + cropped
    }

    Connections {
        target: AccountSettingManager
        function onError(err) {
            pane.toolTip.show(err.code)
        }
        function onUpdateUserInfoSuccess() {
            $selvik.userInfoUpdated()
            pane.finished()
        }
    }

    component Label: Text {
        width: vw(60)
        horizontalAlignment: Text.AlignRight
        font.pixelSize: vw(12)
        color: "#444444"
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: vw(24)
        spacing: vw(16)

        Row {
            Label {
                text: qsTr("头像：")
            }
            Column {
                width: vw(160)
                spacing: vw(6)
                Item {
                    width: vw(80)
                    height: vw(80)
                    Image {
                        id: avatar
                        objectName: "accountAvatar"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        sourceSize: Qt.size(width, height)
                        source: $utils.avatarSource(AccountSettingManager.userIconPath)
                        visible: false
                    }
                    Rectangle {
                        id: avatarMask
                        anchors.fill: parent
                        radius: width / 2
                        visible: false
                    }
                    OpacityMask {
                        anchors.fill: parent
                        source: avatar
                        maskSource: avatarMask
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: vw(2)
                        border.color: "#CCCCCC"
                    }
                }
                Rectangle {
                    objectName: "uploadAvatar"
                    width: vw(66)
                    height: vw(26)
                    radius: vw(2)
                    border.width: vw(2)
                    border.color: "#DDDDDD"
                    enabled: !pane.loading
                    Text {
                        anchors.centerIn: parent
                        text: qsTr("上传头像")
                        font.pixelSize: vw(12)
                        color: "#888888"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: pictureDialog.open()
                    }
                }
            }
        }

        Row {
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("昵称：")
            }
            TextField {
                objectName: "nicknameField"
                width: vw(160)
                height: vw(26)
                leftPadding: vw(6)
                rightPadding: 0
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: vw(12)
                color: "#666666"
                placeholderText: qsTr("请输入昵称")
                enabled: !pane.loading
                text: AccountSettingManager.userName
                onTextEdited: AccountSettingManager.userName = text
                background: Rectangle {
                    radius: vw(2)
                    border.width: 1
                    border.color: "#DDDDDD"
                }
            }
        }

        Row {
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("学段：")
            }
            SelectField {
                id: phaseField
                objectName: "phaseField"
                text: AccountSettingManager.curPhase.cnCodeName === undefined ? "" : AccountSettingManager.curPhase.cnCodeName
                placeholderText: qsTr("请选择你的学段")
                enabled: !pane.loading
                onClicked: phaseChoices.openBelow(phaseField)
            }
        }

        Row {
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("学科：")
            }
            SelectField {
                id: subjectField
                objectName: "subjectField"
                text: AccountSettingManager.curSubject.cnCodeName === undefined ? "" : AccountSettingManager.curSubject.cnCodeName
                placeholderText: qsTr("请选择你的学科")
                enabled: !pane.loading
                onClicked: subjectChoices.openBelow(subjectField)
            }
        }

        Row {
            Label {
                text: qsTr("学校：")
            }
            Column {
                width: vw(160)
                spacing: vw(6)
                Text {
                    objectName: "accountSchools"
                    text: SchoolText.schoolLine(AccountSettingManager.schoolList)
                    font.pixelSize: vw(12)
                    color: "#666666"
                }
                Text {
                    id: schoolDetails
                    objectName: "schoolDetails"
                    visible: AccountSettingManager.schoolList.length > 0
                    text: qsTr("详情")
                    font.pixelSize: vw(12)
                    color: "#1486FA"
                    MouseArea {
                        anchors.fill: parent
                        enabled: !pane.loading
                        cursorShape: Qt.PointingHandCursor
                        onClicked: schoolChoices.openBelow(schoolDetails)
                    }
                }
            }
        }

        Item {
            width: vw(60) + vw(160)
            height: vw(8) + vw(26)
            Rectangle {
                objectName: "saveButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: vw(160)
                height: vw(26)
                radius: vw(4)
                color: "#1486FA"
                Text {
                    anchors.centerIn: parent
                    visible: !pane.loading
                    text: qsTr("完成")
                    font.pixelSize: vw(12)
                    color: "#FFFFFF"
                }
                Image {
                    objectName: "savingIcon"
                    anchors.centerIn: parent
                    visible: pane.loading
                    width: vw(16)
                    height: vw(16)
                    source: "qrc:/Selvik/images/qw_icon_loading1@2x.png"
                    RotationAnimation on rotation {
                        running: pane.loading
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !pane.loading
                    cursorShape: Qt.PointingHandCursor
                    onClicked: AccountSettingManager.updateUserInfo()
                }
            }
        }
    }

    function sameId(a, b) {
        return a !== undefined && b !== undefined && Number(a.id) === Number(b.id)
    }

    ChoiceList {
        id: phaseChoices
        objectName: "phaseChoices"
        model: AccountSettingManager.phaseList
        textRole: "cnCodeName"
        isCurrent: function (entry) {
            return pane.sameId(entry, AccountSettingManager.curPhase)
        }
        onPicked: {
            if (pane.sameId(entry, AccountSettingManager.curPhase))
                return
            AccountSettingManager.curPhase = entry
            AccountSettingManager.getSubjects()
        }
    }

    ChoiceList {
        id: subjectChoices
        objectName: "subjectChoices"
        model: AccountSettingManager.subjectList
        textRole: "cnCodeName"
        isCurrent: function (entry) {
            return pane.sameId(entry, AccountSettingManager.curSubject)
        }
        onPicked: AccountSettingManager.curSubject = entry
    }

    ChoiceList {
        id: schoolChoices
        objectName: "schoolChoices"
        model: AccountSettingManager.schoolList
        textRole: "schoolName"
        clickable: false
    }

    FileDialog {
        id: pictureDialog
        title: qsTr("打开")
        modality: Qt.WindowModal
        nameFilters: [qsTr("图片 (*.png *.bmp *.jpg *.jpeg)")]
        onAccepted: pane.acceptPicture(fileUrl)
    }
}
