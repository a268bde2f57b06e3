import QtQuick 2.15

// Advice on ".ppt" files: how to save them as ".pptx" before importing.
DialogFrame {
    id: dialog

    width: page.vw(440)
    height: page.vw(380)
    closeIcon.source: "qrc:/Nubra/images/qw_icon_guanbi-1@2x.png"
    closeIcon.anchors.topMargin: (page.vw(42) - closeIcon.height) / 2

    Column {
        y: page.vw(42)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(376)
        leftPadding: page.vw(8)

        Text {
            textFormat: Text.RichText
            text: qsTr("<b>.ppt</b> 格式仅能以背景形式导入")
            color: "#444444"
            font.pixelSize: page.vw(14)
        }

        Text {
            textFormat: Text.RichText
            text: qsTr("建议另存为 <b>.pptx</b> 格式后，重新导入")
            color: "#444444"
            font.pixelSize: page.vw(14)
        }
    }

    Column {
        y: page.vw(100)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(376)
        leftPadding: page.vw(8)
        spacing: page.vw(6)

        Text {
            textFormat: Text.RichText
            text: qsTr("如何另存？")
            color: "#444444"
            font.pixelSize: page.vw(14)
        }

        Repeater {
            model: [qsTr("1. 使用wps或powerpoint（2007及以上版本）打开要转换的课件；"), qsTr("2. 选择“另存为”；"),
                qsTr("3. 在“文件类型”内选择“.pptx”格式保存")]

            Text {
                textFormat: Text.RichText
                text: modelData
                color: "#444444"
                font.pixelSize: page.vw(12)
            }
        }
    }

    Image {
        y: page.vw(198)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(374)
        height: page.vw(146)
        source: "qrc:/Nubra/images/qv_icon_ykj_import__tip@2x.png"
    }
}
