#pragma once

#include <QString>

// Why a picture was not read: its kind, which says what the teacher is told,
// and the reason in the log's words.
struct PictureRefusal
{
    enum class Kind : qint32 {
        None,           // it was read
        FileUnreadable, // the file could not be opened
        NotAPicture,    // no decoder knows its bytes
        Broken,         // its data does not decode
        PastPixels,     // it declares more pixels than the budget
        PastMemory,     // decoding it takes more memory than the budget
        DeepPastMemory, // the same, for a picture of 16 bits a channel
        TooComplex,     // what it draws or the passes it makes pass their bounds
        PastTime,       // its decoder passed its processor time or the wait
        DecoderEnded,   // the decoder process ended early or handed back something else
        DecoderMissing, // the decoder program is not installed
        // Left out undecoded: the decoder's processor time that the pictures
        // of its page, or of its lesson, share was spent (DecodingTime.h).
        PageTimeSpent,
        LessonTimeSpent,
    };

    Kind kind = Kind::None;
    QString reason;

    bool refused() const { return kind != Kind::None; }
};
