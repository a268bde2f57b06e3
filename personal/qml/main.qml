import QtQuick 2.15
import QtQuick.Window 2.15

// Host of the personal centre's windows; the item itself has no size and is
// never shown.
Item {
    id: root
    objectName: "selvikRoot"

    property real ratio: Screen.width / 1920

    // Design pixels on this screen, never below one pixel.
    function vw(px) {
        return Math.max(px * ratio, 1)
    }

    Connections {
        target: $selvik
        function onShowMyDlg(x, y) {
            myDlg.x = x
            myDlg.y = y
            myDlg.show()
        }
    }

    MyDlg {
        id: myDlg
        objectName: "myDlg"
    }

    SettingDlg {
        id: settingDlg
        objectName: "settingDlg"
    }

    AboutDlg {
        id: aboutDlg
        objectName: "aboutDlg"
    }

    UpdateDlg {
        id: updateDlg
        objectName: "updateDlg"
    }
}
