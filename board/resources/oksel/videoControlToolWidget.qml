// Face of the board's video player: the current frame from the player's
// image provider, a big play button, and a control bar (play, progress,
// time, screenshot, volume, full screen, cue points) that hides 4 s after
// the last touch while the video plays. "g_local" is the player widget.
import QtQuick 2.13
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.13
import QtQuick.Window 2.13

Rectangle {
    id: root
    color: "black"

    property real ratio: Screen.width / 1920.0
    property bool isPlay: false
    property bool isFull: false
    property int progressValue: 0
    property var videoDots: function () {}
    property int mCurrNode: -1
    property string videoPostion: "00:00"
    property string videoDuration: "00:00"
    // Set when the player cannot play its file.
    property string message: ""

    signal sigScreenFull(var isfull)
    signal sigPlay(var isPlay)
    signal sigProgreen(var value)
    signal sigVolum(var value)
    signal sigScreenShot()
    signal sigPressd(var x, var y)
    signal sigMoved(var x, var y)
    signal sigReleased(var x, var y)
    signal sigDotStr(var str)
    signal sigDoubleClick()

    function vw(px) { return Math.max(1, px * ratio) }
    function setminMax(min, max) { progress.from = min; progress.to = max }
    function setTimeDuration(duration) { videoDuration = duration }
    function setTimePostion(postion) { videoPostion = postion }
    function setProgreenPostion(value) {
        progressValue = value
        if (!progress.pressed)
            progress.value = value
    }
    function setPlay(value) {
        if (isPlay === value)
            return
        isPlay = value
        sigPlay(isPlay)
    }
    function setVideoDots(value) { videoDots = value }
    function setMessage(text) { message = text }
    function touch() {
        videoTool.visible = true
        hideTimer.restart()
    }

    Image {
        id: frameImage
        objectName: "frameImage"
        anchors.centerIn: parent
        sourceSize: Qt.size(1920, 1080)
        cache: false
    }

    Connections {
        target: g_local
        function onCallQmlRefeshImg() {
            frameImage.source = ""
            frameImage.source = "image://codeImage"
        }
    }

    MouseArea {
        anchors.fill: parent
        property bool doubleClicked: false
        onPressed: {
            root.touch()
            if (!root.isFull)
                root.sigPressd(mouse.x, mouse.y)
        }
        onPositionChanged: {
            if (!root.isFull)
                root.sigMoved(mouse.x, mouse.y)
        }
        onDoubleClicked: doubleClicked = true
        onReleased: {
            if (doubleClicked) {
                doubleClicked = false
                root.isFull = !root.isFull
                hideTimer.restart()
                root.sigScreenFull(root.isFull)
            } else if (!root.isFull) {
                root.sigReleased(mouse.x, mouse.y)
            }
        }
    }

    Image {
        objectName: "bigPlay"
        width: root.vw(48)
        height: root.vw(48)
        anchors.centerIn: parent
        source: root.isPlay ? "" : "qrc:/video/qv_videoplay@2x.png"
        MouseArea {
            anchors.fill: parent
            onClicked: {
                root.isPlay = !root.isPlay
                root.sigPlay(root.isPlay)
                root.touch()
            }
        }
    }

    Text {
        objectName: "messageText"
        visible: root.message !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: root.vw(40)
        color: "#FFFFFF"
        font.pixelSize: root.vw(16)
        text: root.message
    }

    Rectangle {
        id: videoTool
        objectName: "videoTool"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: root.isFull ? root.vw(8) : root.vw(0)
        width: root.isFull ? root.vw(640) : root.width
        height: root.videoDots.length > 0 ? root.vw(72) : root.vw(40)
        radius: root.vw(4)
        color: "#33000000"

        RowLayout {
            width: parent.width
            height: root.vw(40)
            spacing: 0

            Image {
                objectName: "playIcon"
                Layout.leftMargin: root.vw(16)
                Layout.preferredWidth: root.vw(28)
                Layout.preferredHeight: root.vw(28)
                source: root.isPlay ? "qrc:/video/qw_icon4_suspend4@2x.png" : "qrc:/video/qw_icon4_play4@2x.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.isPlay = !root.isPlay
                        root.sigPlay(root.isPlay)
                        hideTimer.restart()
                    }
                }
            }

            MediaSlider {
                id: progress
                objectName: "progress"
                Layout.leftMargin: root.vw(16)
                Layout.fillWidth: true
                from: 0
                to: 99
                value: root.progressValue
                grooveHeight: root.vw(8)
                grooveRadius: root.vw(4)
                playedRadius: root.vw(2)
                handleSize: root.vw(16)
                onDragged: {
                    hideTimer.restart()
                    root.isPlay = true
                    root.sigProgreen(value)
                }
            }

            Text {
                objectName: "timeText"
                // Native glyphs: new digits come with the position reports while the
                // media plays, and the first one that grows a distance-field glyph cache
                // costs a copy through a new shader, a tenth of a second of the GUI
                // thread under software rendering.
                renderType: Text.NativeRendering
                Layout.leftMargin: root.vw(24)
                color: "#FFFFFF"
                font.pixelSize: root.vw(14)
                text: root.videoPostion + "/" + root.videoDuration
            }

            Image {
                objectName: "screenShotIcon"
                Layout.leftMargin: root.vw(15)
                Layout.preferredWidth: root.vw(28)
                Layout.preferredHeight: root.vw(28)
                source: "qrc:/video/qw_icon4_screenshot@2x.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        hideTimer.restart()
                        root.sigScreenShot()
                    }
                }
            }

            Image {
                id: volumIcon
                objectName: "volumIcon"
                Layout.leftMargin: root.vw(16)
                Layout.preferredWidth: root.vw(28)
                Layout.preferredHeight: root.vw(28)
                source: "qrc:/video/qw_icon4_volume@2x.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var p = volumIcon.mapToItem(root, 0, 0)
                        volumPopup.x = p.x - volumPopup.width / 2
                        volumPopup.y = p.y - volumPopup.height - root.vw(16)
                        volumPopup.visible = !volumPopup.visible
                        hideTimer.restart()
                    }
                }
            }

            Image {
                objectName: "fullScreenIcon"
                Layout.leftMargin: root.vw(16)
                Layout.rightMargin: root.vw(16)
                Layout.preferredWidth: root.vw(28)
                Layout.preferredHeight: root.vw(28)
                source: root.isFull ? "qrc:/video/qw_icon4_minimize@2x.png" : "qrc:/video/qw_icon4_fullscreen@2x.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.isFull = !root.isFull
                        hideTimer.restart()
                        root.sigScreenFull(root.isFull)
                    }
                }
            }
        }

        Row {
            objectName: "cueRow"
            visible: root.videoDots.length > 0
            x: root.vw(16)
            y: root.vw(40)
            height: root.vw(32)
            spacing: root.vw(16)
            Repeater {
                model: root.videoDots.length > 0 ? root.videoDots : []
                CueButton {
                    objectName: "cue" + index
                    ratio: root.ratio
                    label: modelData
                    current: index === root.mCurrNode
                    onClicked: {
                        root.mCurrNode = index
                        root.sigDotStr(modelData)
                    }
                }
            }
        }
    }

    Rectangle {
        id: volumPopup
        objectName: "volumPopup"
        visible: false
        width: root.vw(160)
        height: root.vw(48)
        color: "#CC333333"
        radius: root.vw(8)
        MediaSlider {
            id: volumSlider
            objectName: "volumSlider"
            anchors.left: parent.left
            anchors.leftMargin: root.vw(11)
            anchors.verticalCenter: parent.verticalCenter
            width: root.vw(138)
            from: 0
            to: 100
            value: 30
            grooveHeight: root.vw(4)
            grooveRadius: root.vw(2)
            playedRadius: root.vw(2)
            handleSize: root.vw(16)
            onDragged: {
                hideTimer.restart()
                root.sigVolum(value)
            }
        }
    }

    Timer {
        id: hideTimer
        interval: 4000
        repeat: false
        running: true
        onTriggered: {
            if (root.isPlay) {
                videoTool.visible = false
                volumPopup.visible = false
            }
        }
    }
}
