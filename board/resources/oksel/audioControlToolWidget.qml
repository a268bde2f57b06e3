// Face of the board's audio player: a round play button with the progress,
// and when expanded the progress slider, time, volume, file list and cue
// points. "g_local" is the player widget: the face binds to its properties
// and writes them, and asks it to resize itself after every change of size.
import QtQuick 2.13
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.13
import QtQuick.Window 2.13

Item {
    id: root

    property real ratio: Screen.width / 1920.0
    property bool isMore: false
    property bool isExpand: false
    property int mCurrNode: -1
    property int mCurrPlayIndex: 0
    property int mFrom: g_local.cFrom
    property int mTo: g_local.cTo
    property bool isPlay: g_local.cIsPlay
    property int mNode: g_local.cAudioDots.length
    property int mAudioCount: g_local.cAudioLists.length
    property string audioPostion: g_local.cPlayTime
    property string audioDuration: g_local.cDurationTime
    // Set when the player cannot play its file; shown in a row of its own.
    property string message: g_local.cMessage

    function vw(px) { return Math.max(1, px * ratio) }
    function getH(size) {
        if (size === 1)
            return 67
        if (size === 2)
            return 67 + 48
        return 67 + 48 + 48
    }
    function wantedWidth() { return isMore ? vw(478) : vw(130) }
    function messageHeight() { return message !== "" ? vw(26) : 0 }
    function wantedHeight() { return (isExpand ? vw(70 + getH(mAudioCount)) : vw(68)) + messageHeight() }
    function resizePlayer() { g_local.setSize(wantedWidth(), wantedHeight()) }

    width: wantedWidth()
    height: wantedHeight()
    onMessageChanged: resizePlayer()

    MouseArea {
        anchors.fill: parent
        onPressed: g_local.onPress(mouse.x, mouse.y)
        onPositionChanged: g_local.onMove(mouse.x, mouse.y)
        onReleased: g_local.onRelease(mouse.x, mouse.y)
    }

    Rectangle {
        id: firstRow
        width: root.width
        height: root.vw(68)
        radius: root.vw(16)
        color: root.isMore ? "#7F3E4852" : "#333E4852"

        RowLayout {
            anchors.fill: parent
            spacing: 0

            CircleProgress {
                objectName: "circlePlay"
                Layout.leftMargin: root.vw(10)
                Layout.preferredWidth: root.vw(50)
                Layout.preferredHeight: root.vw(50)
                from: root.mFrom
                to: root.mTo
                value: g_local.cProgressValue
                isPlay: root.isPlay
                iconSize: root.vw(44)
                MouseArea {
                    anchors.fill: parent
                    onClicked: g_local.cIsPlay = !g_local.cIsPlay
                }
            }

            ColumnLayout {
                visible: root.isMore
                Layout.leftMargin: root.vw(16)
                Layout.fillWidth: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.vw(25)
                    spacing: 0

                    MediaSlider {
                        objectName: "audioProgress"
                        Layout.fillWidth: true
                        Layout.preferredWidth: root.vw(138)
                        from: root.mFrom
                        to: root.mTo
                        value: g_local.cProgressValue
                        grooveHeight: root.vw(8)
                        grooveRadius: root.vw(4)
                        playedRadius: root.vw(2)
                        handleSize: root.vw(16)
                        onDragged: g_local.cProgressValue = value
                    }

                    Text {
                        objectName: "audioTime"
                        // Native glyphs: new digits come with the position reports while the
                        // media plays, and the first one that grows a distance-field glyph cache
                        // costs a copy through a new shader, a tenth of a second of the GUI
                        // thread under software rendering.
                        renderType: Text.NativeRendering
                        Layout.leftMargin: root.vw(20)
                        color: "#FFFFFF"
                        font.pixelSize: root.vw(14)
                        text: root.audioPostion + "/" + root.audioDuration
                    }

                    Image {
                        objectName: "volumIcon"
                        Layout.leftMargin: root.vw(14)
                        Layout.preferredWidth: root.vw(18)
                        Layout.preferredHeight: root.vw(18)
                        source: "qrc:/video/qw_icon4_volume@2x.png"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: g_local.onVolumClick()
                        }
                    }

                    Image {
                        objectName: "listIcon"
                        visible: root.mAudioCount > 1
                        Layout.leftMargin: root.vw(14)
                        Layout.preferredWidth: root.vw(18)
                        Layout.preferredHeight: root.vw(18)
                        source: root.isExpand ? "qrc:/audio/qw_icon4_expand@2x.png" : "qrc:/audio/qw_icon4_retract@2x.png"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                root.isExpand = !root.isExpand
                                root.resizePlayer()
                            }
                        }
                    }
                }

                Row {
                    objectName: "audioCueRow"
                    visible: root.mNode > 0
                    Layout.preferredHeight: root.vw(25)
                    spacing: root.vw(14)
                    Repeater {
                        model: g_local.cAudioDots
                        CueButton {
                            objectName: "audioCue" + index
                            ratio: root.ratio
                            label: modelData
                            current: index === root.mCurrNode
                            onClicked: {
                                root.mCurrNode = index
                                g_local.onPressDotStr(modelData)
                            }
                        }
                    }
                }
            }

            Item {
                visible: !root.isMore
                Layout.fillWidth: true
            }

            Rectangle {
                visible: root.isMore
                Layout.leftMargin: root.vw(16)
                Layout.rightMargin: root.vw(16)
                Layout.preferredWidth: 1
                Layout.preferredHeight: root.vw(48)
                color: "#888888"
            }

            Image {
                objectName: "moreIcon"
                Layout.rightMargin: root.isMore ? root.vw(16) : root.vw(12)
                Layout.preferredWidth: root.vw(24)
                Layout.preferredHeight: root.vw(24)
                source: root.isMore ? "qrc:/audio/qw_icon4_Stow@2x.png" : "qrc:/audio/qw_icon4_more@2x.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.isMore = !root.isMore
                        if (!root.isMore)
                            root.isExpand = false
                        root.resizePlayer()
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "fileList"
        visible: root.isExpand
        y: firstRow.height + root.vw(2)
        width: root.width
        height: root.vw(root.getH(root.mAudioCount))
        radius: root.vw(16)
        color: "#7F3E4852"

        ListView {
            id: files
            anchors.fill: parent
            topMargin: root.vw(20)
            spacing: root.vw(10)
            clip: true
            model: g_local.cAudioLists
            ScrollBar.vertical: ScrollBar {
                objectName: "fileScrollBar"
                policy: root.mAudioCount > 3 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            delegate: Item {
                objectName: "file" + index
                readonly property bool current: index === root.mCurrPlayIndex
                readonly property bool lit: current || rowMouse.containsMouse
                width: files.width
                height: root.vw(35)

                Image {
                    id: marker
                    anchors.left: parent.left
                    anchors.leftMargin: root.vw(16)
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.vw(8)
                    height: root.vw(10)
                    source: parent.current ? "qrc:/audio/qw_icon4_play10@2x.png" : "qrc:/audio/qw_icon4_suspend10@2x.png"
                }
                Text {
                    id: name
                    anchors.left: marker.right
                    anchors.leftMargin: root.vw(8)
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    font.pixelSize: root.vw(14)
                    color: parent.lit ? "#FFFFFF" : "#DDDDDD"
                }
                Rectangle {
                    visible: parent.current
                    anchors.left: name.right
                    anchors.leftMargin: root.vw(8)
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.vw(60)
                    height: root.vw(20)
                    radius: root.vw(4)
                    color: "#1486FA"
                    Text {
                        anchors.centerIn: parent
                        text: "正在播放"
                        color: "#FFFFFF"
                        font.pixelSize: root.vw(12)
                    }
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (index === root.mCurrPlayIndex)
                            return
                        root.mCurrPlayIndex = index
                        g_local.onClickNameIndex(index)
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "messageRow"
        visible: root.message !== ""
        y: root.height - height
        width: root.width
        height: root.messageHeight()
        radius: root.vw(8)
        color: "#CC333333"
        Text {
            anchors.centerIn: parent
            color: "#FFFFFF"
            font.pixelSize: root.vw(12)
            text: root.message
        }
    }
}
