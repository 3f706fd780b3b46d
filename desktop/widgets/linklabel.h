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

public:
    // Opens through opener.
    LinkLabel(QWidget* parent, OpenAction& opener);

    // Also becomes the caption while the caption is empty or the control's name.
    void setUrl(const QString& value);
    void setEmailAddress(const QString& value) { email_ = value; }
    void setEmailSubject(const QString& value) { emailSubject_ = value; }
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
