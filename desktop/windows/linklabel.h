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
    Q_PROPERTY(QString URL READ url WRITE setUrl)
    Q_PROPERTY(QString EmailAddress READ emailAddress WRITE setEmailAddress)
    Q_PROPERTY(QString EmailSubject READ emailSubject WRITE setEmailSubject)
    Q_PROPERTY(QColor HighlightFontColor READ highlightFontColor WRITE setHighlightFontColor)
    Q_PROPERTY(bool ColorChange READ colorChange WRITE setColorChange)

public:
    // Opens through opener.
    LinkLabel(QWidget* parent, OpenAction& opener);

    QString url() const { return url_; }
    // Also becomes the caption while the caption is empty or the control's name.
    void setUrl(const QString& value);
    QString emailAddress() const { return email_; }
    void setEmailAddress(const QString& value) { email_ = value; }
    QString emailSubject() const { return emailSubject_; }
    void setEmailSubject(const QString& value) { emailSubject_ = value; }
    QColor highlightFontColor() const { return highlightFontColor_; }
    void setHighlightFontColor(const QColor& value) { highlightFontColor_ = value; }
    bool colorChange() const { return colorChange_; }
    void setColorChange(bool value) { colorChange_ = value; }

    // The text colour, also the one restored when the pointer leaves.
    void setFontColor(const QColor& color);
    QColor fontColor() const;

signals:
    // The ordinary click; it comes before the label opens its own address.
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void click();

    OpenAction& opener_;
    QString url_;
    QString email_;
    QString emailSubject_;
    QColor highlightFontColor_ = Qt::red;
    bool colorChange_ = true;
    QColor origFontColor_;
};

}  // namespace quillory
