#include "ui/game_number_dialog.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/deal.h"
#include "core/game_flow.h"
#include "core/preferences.h"
#include "records/record_files.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kSelectPage = 0;
constexpr int kPreviousPage = 1;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString ShortDate(const std::string& yyyymmdd) {
    const QDate date = QDate::fromString(Text(yyyymmdd), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : Text(yyyymmdd);
}

QTreeWidget* MakeList(QWidget* parent, const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

}  // namespace

GameNumberDialog::GameNumberDialog(Context& ctx, std::function<void(QWidget*)> showLog,
                                   QWidget* parent)
    : QDialog(parent), ctx_(ctx), showLog_(std::move(showLog)) {
    setWindowTitle(tr("Select a game number"));
    // Built-in and customized variants, by name.
    if (ctx_.catalogue) {
        for (const std::string& name : AllGameNames(*ctx_.catalogue, ctx_.paths.dataDir))
            games_.emplace_back(name, IdByName(*ctx_.catalogue, ctx_.paths.dataDir, name));
    }
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_, 1);
    fillSelectPage();
    fillPreviousPage();
    fillLostPage();
    auto* buttons = new QHBoxLayout;
    auto* log = new QPushButton(tr("L&og..."), this);
    log->setEnabled(static_cast<bool>(showLog_));
    play_ = new QPushButton(tr("Play &this game"), this);
    play_->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(log);
    buttons->addStretch();
    buttons->addWidget(play_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(log, &QPushButton::clicked, this, [this] { showLog_(this); });
    connect(play_, &QPushButton::clicked, this, [this] { playThisGame(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 400);
}

void GameNumberDialog::fillSelectPage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    number_ = new QComboBox(page);
    number_->setEditable(true);
    number_->setInsertPolicy(QComboBox::NoInsert);
    number_->lineEdit()->setMaxLength(kGameNumberDigits);
    // The current deal first, then the deals used lately.
    QStringList numbers;
    const QString current = Text(ctx_.slots.read(slot::GameNumber, kGameNumberWidth));
    if (!current.isEmpty()) numbers << current;
    for (const std::string& n : ReadGameNumbers(PreferencesFile(ctx_)))
        if (!numbers.contains(Text(n))) numbers << Text(n);
    number_->addItems(numbers);
    number_->setCurrentIndex(numbers.isEmpty() ? -1 : 0);
    game_ = new QComboBox(page);
    for (const auto& [name, id] : games_) game_->addItem(Text(name), id);
    const int currentGame = static_cast<int>(ctx_.slots.readNumber(slot::CurrentGame, 4, -1));
    game_->setCurrentIndex(std::max(0, game_->findData(currentGame)));
    form->addRow(tr("Ga&me number:"), number_);
    form->addRow(tr("G&ame:"), game_);
    pages_->addTab(page, tr("&Select a game"));
}

void GameNumberDialog::fillPreviousPage() {
    previous_ =
        MakeList(pages_, {tr("Game number"), tr("Game"), tr("W/L"), tr("Date"), tr("Player")});
    for (const PlayedDeal& deal :
         PreviousGames(RecordPath(ctx_.paths.dataDir, record_file::kLog))) {
        auto* row = new QTreeWidgetItem(previous_);
        row->setText(0, Text(deal.gameNumber));
        row->setText(1, Text(deal.variant));
        row->setText(2, deal.won ? tr("Won") : tr("Lost"));
        row->setText(3, ShortDate(deal.date));
        row->setText(4, Text(deal.player));
        row->setData(0, kIdRole, deal.gameId);
    }
    pages_->addTab(previous_, tr("&Previous games"));
}

void GameNumberDialog::fillLostPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(tr("&Select a previous lost game:"), page);
    lostGame_ = new QComboBox(page);
    label->setBuddy(lostGame_);
    for (const auto& [name, id] : games_) lostGame_->addItem(Text(name), id);
    lost_ = MakeList(page, {tr("Game number"), tr("W/L"), tr("Date"), tr("Player")});
    layout->addWidget(label);
    layout->addWidget(lostGame_);
    layout->addWidget(lost_, 1);
    auto refill = [this] {
        lost_->clear();
        const int id = lostGame_->currentData().toInt();
        for (const PlayedDeal& deal :
             LostDeals(RecordPath(ctx_.paths.dataDir, record_file::kLog), id)) {
            auto* row = new QTreeWidgetItem(lost_);
            row->setText(0, Text(deal.gameNumber));
            row->setText(1, tr("Lost"));
            row->setText(2, ShortDate(deal.date));
            row->setText(3, Text(deal.player));
            row->setData(0, kIdRole, id);
        }
    };
    connect(lostGame_, &QComboBox::currentIndexChanged, this, refill);
    const int currentGame = static_cast<int>(ctx_.slots.readNumber(slot::CurrentGame, 4, -1));
    lostGame_->setCurrentIndex(std::max(0, lostGame_->findData(currentGame)));
    refill();
    pages_->addTab(page, tr("&Lost games"));
}

std::optional<std::pair<int, std::string>> GameNumberDialog::chosenDeal() {
    QString text;
    int gameId = -1;
    if (pages_->currentIndex() == kSelectPage) {
        text = number_->currentText();
        gameId = game_->currentData().toInt();
    } else {
        QTreeWidget* list = pages_->currentIndex() == kPreviousPage ? previous_ : lost_;
        const QTreeWidgetItem* row = list->currentItem();
        if (!row) {
            QMessageBox::information(this, windowTitle(), tr("Select a correct game number."));
            return std::nullopt;
        }
        text = row->text(0);
        gameId = row->data(0, kIdRole).toInt();
    }
    const auto number = NormalizeGameNumber(text.toStdString());
    if (!number) {
        QMessageBox::information(this, windowTitle(), tr("Numbers only are required."));
        return std::nullopt;
    }
    // A number whose value is 0 deals nothing.
    if (number->find_first_not_of('0') == std::string::npos) return std::nullopt;
    return std::pair{gameId, *number};
}

bool GameNumberDialog::playThisGame() {
    const auto deal = chosenDeal();
    if (!deal || !ctx_.catalogue) return false;
    if (!AskAbandonGame(ctx_)) return false;
    // A won game shows its own window instead of the new deal.
    if (EndGame(ctx_)) {
        accept();
        return false;
    }
    const auto& [gameId, number] = *deal;
    ctx_.slots.write(slot::GameNumber, kGameNumberWidth, number);
    const std::string name = NameById(*ctx_.catalogue, ctx_.paths.dataDir, gameId);
    SwitchGame(ctx_, gameId, name, ctx_.slots.read(slot::PlayerName, 30), kDealKeepNumber, true);
    accept();
    return true;
}

void SelectGameNumber(QWidget* parent, Context& ctx, std::function<void(QWidget*)> showLog) {
    GameNumberDialog dialog(ctx, std::move(showLog), parent);
    dialog.exec();
}

}  // namespace cardvale
