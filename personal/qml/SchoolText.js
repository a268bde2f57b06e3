.pragma library

// The one line that names the user's schools.
function schoolLine(schools) {
    if (!schools || schools.length === 0)
        return qsTr("暂无关联学校")
    if (schools.length === 1)
        return schools[0].schoolName
    return schools[0].schoolName + qsTr("等") + schools.length + qsTr("个学校")
}
