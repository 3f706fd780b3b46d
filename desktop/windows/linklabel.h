// A label that reads as a hyperlink: hand pointer, underlined and recoloured
// under the pointer, and on a click it opens its address or writes a mail.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace quillory {

class OpenAction;

class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ url WRITE seturl)
    Q_PROPERTY(QString EmailAddress READ emailaddress WRITE setemailaddress)
    Q_PROPERTY(QString EmailSubject READ emailsubject WRITE setemailsubject)
    Q_PROPERTY(QColor HighlightFontColor READ highlightfontcolor WRITE sethighlightfontcolor)
    Q_PROPERTY(bool ColorChange READ colorchange WRITE setcolorchange)

public:
    // Opens through opener; without one, through the desktop's own open action.
    explicit LinkLabel(QWidget* parent = nullptr, OpenAction* opener = nullptr);

    QString url() const { return Furl; }
    // Also becomes the caption while the caption is empty or the control's name.
    void seturl(const QString& value);
    QString emailaddress() const { return Femail; }
    void setemailaddress(const QString& value) { Femail = value; }
    QString emailsubject() const { return FEmailSubject; }
    void setemailsubject(const QString& value) { FEmailSubject = value; }
    QColor highlightfontcolor() const { return FhighlightFontcolor; }
    void sethighlightfontcolor(const QColor& value) { FhighlightFontcolor = value; }
    bool colorchange() const { return Fcolorchange; }
    void setcolorchange(bool value) { Fcolorchange = value; }

    // The text colour, also the one restored when the pointer leaves.
    void setfontcolor(const QColor& color);
    QColor fontcolor() const;

signals:
    // The ordinary click; it comes before the label opens its own address.
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Click();

    OpenAction* opener_;
    QString Furl;
    QString Femail;
    QString FEmailSubject;
    QColor FhighlightFontcolor = Qt::red;
    bool Fcolorchange = true;
    QColor FOrigFontColor;
};

}  // namespace quillory
