#include "ui/status_bar.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOption>

#include "table/draw/resource_images.h"

namespace cardvale {

// One owner-drawn panel: an optional picture, then text in which suit marks ("[h]" ...) become
// pictures when the panel draws rules.
class StatusPanel : public QFrame {
  public:
    enum class Content { Plain, Centred, KindWithIcon, RuleWithSuits };

    StatusPanel(Content content, const QString& hint, QWidget* parent)
        : QFrame(parent), content_(content) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setToolTip(hint);
        setMinimumHeight(fontMetrics().height() + 4);
    }

    void setText(const QString& text) {
        text_ = text;
        update();
    }
    const QString& text() const { return text_; }
    void setIcon(const QImage& icon) { icon_ = icon; }
    void setSuits(const std::map<QChar, QImage>* suits) { suits_ = suits; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        switch (content_) {
            case Content::Plain:
                painter.drawText(area.adjusted(kTextIndent, 0, 0, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter, text_);
                break;
            case Content::Centred:
                painter.drawText(area, Qt::AlignCenter, text_);
                break;
            case Content::KindWithIcon:
                drawKind(painter, area);
                break;
            case Content::RuleWithSuits:
                drawRule(painter, area);
                break;
        }
    }

  private:
    // The picture sits 3 pixels in from the panel's left edge, the text 6 pixels after it.
    static constexpr int kTextIndent = 3;
    static constexpr int kIconGap = 6;
    // Suit pictures hang 2 pixels below the top of the text line.
    static constexpr int kSuitDrop = 2;

    void drawKind(QPainter& painter, const QRect& area) {
        int x = area.left() + kTextIndent;
        if (!text_.isEmpty() && !icon_.isNull()) {
            painter.drawImage(x, area.top() + (area.height() - icon_.height()) / 2, icon_);
            x += icon_.width() + kIconGap;
        }
        painter.drawText(QRect(x, area.top(), area.right() - x, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

    void drawRule(QPainter& painter, const QRect& area) {
        const QFontMetrics metrics = fontMetrics();
        const int lineTop = area.top() + (area.height() - metrics.height()) / 2;
        const int baseline = lineTop + metrics.ascent();
        int x = area.left() + kTextIndent;
        painter.setClipRect(area);
        int from = 0;
        while (from < text_.size()) {
            const int mark = NextMark(text_, from);
            const int end = mark < 0 ? static_cast<int>(text_.size()) : mark;
            const QString piece = text_.mid(from, end - from);
            painter.drawText(x, baseline, piece);
            x += metrics.horizontalAdvance(piece);
            if (mark < 0) break;
            const QImage* suit = SuitPicture(text_[mark + 1]);
            if (suit != nullptr) {
                painter.drawImage(x, lineTop + kSuitDrop, *suit);
                x += suit->width();
            }
            from = mark + 3;
        }
    }

    // The position of the next "[h]", "[d]", "[c]" or "[s]" from position from, -1 when none.
    static int NextMark(const QString& text, int from) {
        for (int i = from; i + 2 < text.size(); ++i) {
            if (text[i] == u'[' && text[i + 2] == u']' &&
                QStringView(u"hdcs").contains(text[i + 1]))
                return i;
        }
        return -1;
    }

    const QImage* SuitPicture(QChar letter) const {
        if (suits_ == nullptr) return nullptr;
        const auto it = suits_->find(letter);
        return it == suits_->end() || it->second.isNull() ? nullptr : &it->second;
    }

    Content content_;
    QString text_;
    QImage icon_;
    const std::map<QChar, QImage>* suits_ = nullptr;
};

namespace {

struct PanelSpec {
    StatusPanel::Content content;
    const char* hint;
    int width;  // 0: takes the room left over
};

// Widths leave room for the longest texts of each panel ("Foundation", "104 cards",
// "Unlimited").
constexpr PanelSpec kPanels[] = {
    {StatusPanel::Content::KindWithIcon, "Type of card pile", 120},
    {StatusPanel::Content::Centred, "Number of piles", 40},
    {StatusPanel::Content::Plain, "Number of cards", 80},
    {StatusPanel::Content::RuleWithSuits, "Rule", 0},
    {StatusPanel::Content::Plain, "Number of redeals", 90},
};

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    for (int i = 0; i < PanelCount; ++i) {
        const PanelSpec& entry = kPanels[i];
        auto* panel = new StatusPanel(entry.content, tr(entry.hint), this);
        if (entry.width > 0) panel->setFixedWidth(entry.width);
        panel->setSuits(&suitPictures_);
        addWidget(panel, entry.width > 0 ? 0 : 1);
        panels_[i] = panel;
    }
}

void StatusBar::setPictures(const ResourceLibrary& library) {
    for (const char* name : {"STATUSBAR_STOCK", "STATUSBAR_WASTE", "STATUSBAR_FOUNDATION",
                             "STATUSBAR_TABLEAU", "STATUSBAR_RESERVE"}) {
        kindPictures_[QString::fromLatin1(name)] = ResourceImage(library, name);
    }
    const std::pair<char16_t, const char*> suits[] = {{u'h', "SUIT_HEARTS"},
                                                      {u'd', "SUIT_DIAMONDS"},
                                                      {u'c', "SUIT_CLUBS"},
                                                      {u's', "SUIT_SPADES"}};
    for (const auto& [letter, name] : suits)
        suitPictures_[QChar(letter)] = ResourceImage(library, name);
    const auto it = kindPictures_.find(KindPictureName(panels_[KindPanel]->text()));
    panels_[KindPanel]->setIcon(it == kindPictures_.end() ? QImage() : it->second);
    for (StatusPanel* panel : panels_) panel->update();
}

void StatusBar::showPile(const PileInfo& info) {
    const QString label = QString::fromStdString(info.label);
    const auto it = kindPictures_.find(KindPictureName(label));
    panels_[KindPanel]->setIcon(it == kindPictures_.end() ? QImage() : it->second);
    panels_[KindPanel]->setText(label);
    panels_[PilesPanel]->setText(QString::fromStdString(info.pileCount));
    panels_[CardsPanel]->setText(QString::fromStdString(info.cardText));
    panels_[RulePanel]->setText(QString::fromStdString(info.rule));
    panels_[RedealsPanel]->setText(QString::fromStdString(info.redeals));
}

void StatusBar::clearPile() {
    showPile(PileInfo{});
}

void StatusBar::showSimpleText(const QString& text) {
    if (text.startsWith(u' ')) {
        showMessage(text);
    } else {
        clearMessage();
    }
}

bool StatusBar::simpleTextShown() const {
    return !currentMessage().isEmpty();
}

QString StatusBar::panelText(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel]->text() : QString();
}

QString StatusBar::panelHint(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel]->toolTip() : QString();
}

QWidget* StatusBar::panelWidget(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel] : nullptr;
}

QRect StatusBar::panelRect(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel]->geometry() : QRect();
}

QString StatusBar::KindPictureName(const QString& label) {
    const QString text = label.trimmed();
    const std::pair<const char*, const char*> kinds[] = {{"Stock", "STATUSBAR_STOCK"},
                                                         {"Waste", "STATUSBAR_WASTE"},
                                                         {"Found", "STATUSBAR_FOUNDATION"},
                                                         {"Tabl", "STATUSBAR_TABLEAU"},
                                                         {"Res", "STATUSBAR_RESERVE"}};
    for (const auto& [prefix, name] : kinds)
        if (text.startsWith(QLatin1String(prefix))) return QString::fromLatin1(name);
    return {};
}

}  // namespace cardvale
