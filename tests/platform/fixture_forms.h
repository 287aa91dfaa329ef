// Small forms whose descriptions (fixtures/*.ui, compiled in as resources named after each
// class) are sound or broken in one way each, loaded through the same path as the main window.
#pragma once

#include <QtGlobal>
#include <stdexcept>
#include <string>

#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"

// A form with one button, whose handlers throw what the test asks for.
class TButtonForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button MEMBER Button)

public:
    TButton* Button = nullptr;
    // What throwClick throws, as Windows-1253 bytes.
    inline static std::string message;

public slots:
    void throwClick() { throw std::runtime_error(message); }
    void throwUnknownClick() { throw 42; }
    int countClick() { return 1; }  // not a handler: it returns a value
};

// TTHROWINGFORM: Button.OnClick = throwClick.
class TThrowingForm : public TButtonForm {
    Q_OBJECT
};

// TUNKNOWNTHROWFORM: Button.OnClick = throwUnknownClick.
class TUnknownThrowForm : public TButtonForm {
    Q_OBJECT
};

// No resource TNODESCRIPTIONFORM.
class TNoDescriptionForm : public TButtonForm {
    Q_OBJECT
};

// TMALFORMEDFORM: XML cut in the middle.
class TMalformedForm : public TButtonForm {
    Q_OBJECT
};

// TNOTAFORMFORM: the top-level widget is a QWidget.
class TNotAFormForm : public TButtonForm {
    Q_OBJECT
};

// TUNKNOWNCLASSFORM: a QSlider beside the button.
class TUnknownClassForm : public TButtonForm {
    Q_OBJECT
};

// TEXTRACONTROLFORM: a second button "Extra" that the form has no member for.
class TExtraControlForm : public TButtonForm {
    Q_OBJECT
};

// TMISSINGCONTROLFORM: no control named Button.
class TMissingControlForm : public TButtonForm {
    Q_OBJECT
};

// TWRONGKINDFORM: a control named Edit that is a TButton.
class TWrongKindForm : public TButtonForm {
    Q_OBJECT
    Q_PROPERTY(TEdit* Edit MEMBER Edit)

public:
    TEdit* Edit = nullptr;
};

// TMISSINGHANDLERFORM: Button.OnClick = noSuchClick.
class TMissingHandlerForm : public TButtonForm {
    Q_OBJECT
};

// TQTSLOTFORM: Button.OnClick = close, a slot of QWidget's, not of the form's.
class TQtSlotForm : public TButtonForm {
    Q_OBJECT
};

// TVALUEHANDLERFORM: Button.OnClick = countClick, a slot that returns a value.
class TValueHandlerForm : public TButtonForm {
    Q_OBJECT
};

// TUNKNOWNEVENTFORM: Button.OnDblClick = throwClick.
class TUnknownEventForm : public TButtonForm {
    Q_OBJECT
};

// TBADCOLORFORM: the form's FontColor is clPurple, a colour the platform does not name.
class TBadColorForm : public TButtonForm {
    Q_OBJECT
};

// TBADENUMFORM: the button's size policy is NoSuchPolicy, which the form builder warns of.
class TBadEnumForm : public TButtonForm {
    Q_OBJECT
};

// TTRUNCATEDPICTUREFORM: a picture box showing a truncated copy of the tick.
class TTruncatedPictureForm : public TButtonForm {
    Q_OBJECT
    Q_PROPERTY(TImage* Picture MEMBER Picture)

public:
    TImage* Picture = nullptr;
};

// TTRUNCATEDBMPFORM: a picture box showing :/truncated/exit.bmp, which the test registers as the
// exit sign zlib-compressed and cut short after its headers.
class TTruncatedBmpForm : public TTruncatedPictureForm {
    Q_OBJECT
};

// TUNCOMPRESSEDBMPFORM: a picture box showing a red BMP of 2 x 2 pixels, stored uncompressed
// among the resources.
class TUncompressedBmpForm : public TTruncatedPictureForm {
    Q_OBJECT
};

// TNOISYFORM: the form's Noise is set, which emits a Qt message of the program's own: a
// warning, or a fatal error once `fatal` is set.
class TNoisyForm : public TButtonForm {
    Q_OBJECT
    Q_PROPERTY(int Noise READ Noise WRITE SetNoise)

public:
    static constexpr const char* kWarning = "a warning that is not the form builder's";
    static constexpr const char* kFatal = "a fatal error while the form loads";
    inline static bool fatal = false;

    [[nodiscard]] int Noise() const { return 0; }
    void SetNoise(int) {
        if (fatal) {
            qFatal("%s", kFatal);
        }
        qWarning("%s", kWarning);
    }
};
