import QtQuick 2.15
import QtQuick.Layouts 1.15

// Sharing one row: to a phone number, or by a link the server makes (with or
// without password, for a time scope) that can be copied as text or shown and
// copied as a QR code. Each opening starts in phone mode and asks nothing; a
// link is asked for on entering link mode, on choosing a validity and on
// switching "加密".
DialogFrame {
    id: dialog

    property var manager
    property int shareType: 0
    readonly property var item: manager ? manager.fileModelItem : null

    function _show(fileModelItem) {
        manager.fileModelItem = fileModelItem
        manager.phone = ""
        manager.shareLink = ""
        manager.sharePwd = ""
        manager.encrypted = false
        manager.timeScope = 1
        timeScopeBox.currentIndex = 0
        shareType = 0
        show()
        raise()
    }

    function fileIcon() {
        if (item === null || item.isFolder === 1)
            return "qrc:/Nubra/images/folder.png"
        return item.resourceType === 3 ? "qrc:/Nubra/images/courseware.png" : "qrc:/Nubra/images/teachingPlan.png"
    }

    width: page.vw(360)
    height: page.vw(340)

    onShareTypeChanged: {
        if (shareType === 1)
            manager.shareUrl()
    }
    onVisibleChanged: {
        if (!visible)
            qrPopup.close()
    }

    Text {
        x: page.vw(16)
        height: page.vw(42)
        verticalAlignment: Text.AlignVCenter
        text: qsTr("课件分享")
        color: "#222222"
        font.pixelSize: page.vw(12)
        font.bold: true
    }

    Row {
        y: page.vw(40)
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * page.vw(20)
        spacing: page.vw(8)

        Image {
            objectName: "shareFileIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: page.vw(20)
            height: page.vw(24)
            source: dialog.fileIcon()
        }

        Column {
            width: parent.width - page.vw(28)

            Text {
                objectName: "shareFileName"
                width: parent.width
                elide: Text.ElideRight
                text: dialog.item !== null ? dialog.item.resourceName : ""
                color: "#222222"
                font.pixelSize: page.vw(14)
            }

            Text {
                text: qsTr("修改时间: ") + (dialog.item !== null ? dialog.item.updateTime : "")
                color: "#aaaaaa"
                font.pixelSize: page.vw(12)
            }
        }
    }

    Rectangle {
        y: page.vw(90)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(320)
        height: panel.implicitHeight
        radius: page.vw(4)
        color: "#F7F7F7"

        ColumnLayout {
            id: panel
            width: parent.width
            spacing: 0

            Row {
                Layout.topMargin: page.vw(10)
                Layout.preferredHeight: page.vw(34)
                Layout.alignment: Qt.AlignHCenter
                spacing: page.vw(48)

                ShareModeTab {
                    objectName: "phoneTab"
                    text: qsTr("手机分享")
                    current: dialog.shareType === 0
                    onClicked: dialog.shareType = 0
                }

                ShareModeTab {
                    objectName: "linkTab"
                    text: qsTr("链接分享")
                    current: dialog.shareType === 1
                    onClicked: dialog.shareType = 1
                }
            }

            Rectangle {
                visible: dialog.shareType === 0
                Layout.topMargin: page.vw(16)
                Layout.bottomMargin: page.vw(32)
                Layout.preferredWidth: page.vw(300)
                Layout.preferredHeight: page.vw(34)
                Layout.alignment: Qt.AlignHCenter
                radius: page.vw(4)
                color: "#FFFFFF"
                border.width: 1
                border.color: "#DDDDDD"

                TextInput {
                    id: phoneField
                    objectName: "phoneField"
                    anchors.fill: parent
                    anchors.leftMargin: page.vw(10)
                    anchors.rightMargin: page.vw(10)
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    color: "#222222"
                    font.pixelSize: page.vw(14)
                    selectByMouse: true
                    validator: RegularExpressionValidator { regularExpression: /\d{11}$/ }
                    text: dialog.manager ? dialog.manager.phone : ""
                    onTextEdited: dialog.manager.phone = text

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: phoneField.text === ""
                        text: qsTr("请输入手机号")
                        color: "#AAAAAA"
                        font.pixelSize: page.vw(14)
                    }
                }
            }

            Rectangle {
                visible: dialog.shareType === 1
                Layout.topMargin: page.vw(16)
                Layout.bottomMargin: page.vw(22)
                Layout.preferredWidth: page.vw(300)
                Layout.preferredHeight: page.vw(34)
                Layout.alignment: Qt.AlignHCenter
                radius: page.vw(4)
                color: "transparent"
                border.width: 1
                border.color: "#DDDDDD"

                RowLayout {
                    anchors.fill: parent
                    spacing: 0

                    Text {
                        objectName: "linkText"
                        Layout.leftMargin: page.vw(10)
                        Layout.fillWidth: true
                        clip: true
                        elide: Text.ElideRight
                        text: dialog.manager ? dialog.manager.shareLink : ""
                        color: "#1486FA"
                        font.pixelSize: page.vw(14)

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: dialog.manager.openShareLink()
                        }
                    }

                    Text {
                        objectName: "passwordText"
                        visible: dialog.manager ? dialog.manager.encrypted : false
                        text: qsTr("密码：") + (dialog.manager ? dialog.manager.sharePwd : "")
                        color: "#222222"
                        font.pixelSize: page.vw(14)
                    }

                    Image {
                        objectName: "qrIcon"
                        Layout.leftMargin: page.vw(14)
                        Layout.rightMargin: page.vw(10)
                        Layout.preferredWidth: page.vw(16)
                        Layout.preferredHeight: page.vw(16)
                        source: "qrc:/Nubra/images/qrcode.png"

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                qrPopup.x = dialog.x + page.vw(314)
                                qrPopup.y = dialog.y + page.vw(72)
                                qrPopup.show()
                                qrPopup.raise()
                                qrPopup.requestActivate()
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "linkOptions"
        visible: dialog.shareType === 1
        y: page.vw(216)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(320)
        height: page.vw(42)
        radius: page.vw(4)
        color: "#F7F7F7"

        Row {
            x: page.vw(20)
            anchors.verticalCenter: parent.verticalCenter
            spacing: page.vw(6)

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("链接有效期")
                color: "#666666"
                font.pixelSize: page.vw(14)
            }

            TimeScopeBox {
                id: timeScopeBox
                objectName: "timeScopeBox"
                anchors.verticalCenter: parent.verticalCenter
                entries: dialog.manager ? dialog.manager.timeScopeList : []
                onChosen: {
                    dialog.manager.timeScope = entries[index].timeScope
                    dialog.manager.shareUrl()
                    currentIndex = index
                }
            }
        }

        Row {
            x: page.vw(230)
            anchors.verticalCenter: parent.verticalCenter
            spacing: page.vw(8)

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("加密")
                color: "#666666"
                font.pixelSize: page.vw(14)
            }

            ShareSwitch {
                objectName: "encryptSwitch"
                anchors.verticalCenter: parent.verticalCenter
                on: dialog.manager ? dialog.manager.encrypted : false
                onClicked: {
                    dialog.manager.encrypted = !dialog.manager.encrypted
                    dialog.manager.shareUrl()
                }
            }
        }
    }

    FilledButton {
        objectName: "shareNowButton"
        visible: dialog.shareType === 0
        y: page.vw(258)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(96)
        height: page.vw(32)
        textColor: "#FEFEFE"
        text: qsTr("立即分享")
        onClicked: {
            dialog.manager.phoneShare()
            dialog.close()
        }
    }

    FilledButton {
        objectName: "copyLinkButton"
        visible: dialog.shareType === 1
        y: page.vw(272)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(96)
        height: page.vw(32)
        textColor: "#FEFEFE"
        text: qsTr("复制链接")
        onClicked: {
            $utils.setClipboardText(dialog.manager.shareLink)
            commonToolTip._show(qsTr("复制成功"))
        }
    }

    QrCodePopup {
        id: qrPopup
        objectName: "qrPopup"
        link: dialog.manager ? dialog.manager.shareLink : ""
    }
}
