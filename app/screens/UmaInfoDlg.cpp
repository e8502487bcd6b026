#include "app/screens/UmaInfoDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/Horse.h"
#include "app/data/TextToInt.h"
#include "app/render/GraphView.h"
#include "app/screens/ControlId.h"
#include "app/screens/FigureChart.h"
#include "app/screens/ReportListCtrl.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ScreenFit.h"
#include "ui_UmaInfoDlg.h"

#include <QGridLayout>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

constexpr int kFigureCount = 5;
constexpr int kColumnCount = 9;

const QStringList kColumnTitles{
    QStringLiteral("日時"),
    QStringLiteral("場"),
    QStringLiteral("レース名"),
    QStringLiteral("着"),
    QStringLiteral("距離・馬場・状態"),
    QStringLiteral("上り"),
    QStringLiteral("人気"),
    QStringLiteral("タイム"),
    QStringLiteral("指数"),
};
const QList<int> kColumnPercents{11, 7, 25, 5, 22, 7, 7, 9, 7};

// A short race name holding none of these words was cut short.
const std::array<QString, 5> kWholeNameWords{
    QStringLiteral("賞"), QStringLiteral("杯"), QStringLiteral("Ｓ"), QStringLiteral("ＪＣ　"), QStringLiteral("特別"),
};

// Serves both as an empty cell and as the mark of a missing figure, which KakoRow turns into " ?".
const QString kBlank = QStringLiteral(" ");

QString raceName(const CKakoRace& kako)
{
    const QString shortName = kako.hondaiShort();
    QString name = kBlank;
    if (!shortName.isEmpty()) {
        name = CodeTables::GetJyokenName(kako.jyoken()) + QStringLiteral("  ") + shortName;
        if (std::none_of(kWholeNameWords.begin(), kWholeNameWords.end(),
                         [&](const QString& word) { return shortName.contains(word); }))
            name += QStringLiteral("...");
    }
    const QString grade = CodeTables::GetGradeName(kako.grade(), 0);
    if (!grade.isEmpty())
        name += QStringLiteral("  (") + grade + QLatin1Char(')');
    return name;
}

// The digits carry no point: "345" becomes "34.5". Text that does not start with 3 or 4, empty
// text included, gives the dash.
QString agariText(const QString& agari)
{
    if (agari.startsWith(QLatin1Char('3')) || agari.startsWith(QLatin1Char('4')))
        return agari.left(2) + QLatin1Char('.') + agari.right(1);
    return QStringLiteral(" － ");
}

// The number is padded with a blank, so " 0" is the text that stands for no value; " 3" becomes "
// 3人".
QString ninkiText(const QString& ninki)
{
    return ninki == QLatin1String(" 0") ? QStringLiteral(" －") : ninki + QStringLiteral("人");
}

QString timeText(const QString& time)
{
    const int v = textToInt(QStringView(time));
    return QStringLiteral("%1.%2.%3").arg(v / 600).arg((v % 600) / 10, 2, 10, QLatin1Char('0')).arg(v % 10);
}

}  // namespace

CUmaInfoDlg::CUmaInfoDlg(const CHorse& horse, const QString& figures, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CUmaInfoDlg>()), m_horse(horse), m_figures(splitFigures(figures))
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_116"));
    tagControls({{IdClose, m_ui->closeButton},
                 {IdBamei, m_ui->bameiLabel},
                 {IdSeisansya, m_ui->seisansyaLabel},
                 {IdBanusi, m_ui->banusiLabel},
                 {IdHinsyu, m_ui->hinsyuLabel},
                 {IdSeibetu, m_ui->seibetuLabel},
                 {IdKeiro, m_ui->keiroLabel},
                 {IdBirthDate, m_ui->birthDateLabel},
                 {IdSanchi, m_ui->sanchiLabel},
                 {IdUmaKigo, m_ui->umaKigoLabel},
                 {IdSyozoku, m_ui->syozokuLabel},
                 {IdSyozokuName, m_ui->syozokuNameLabel},
                 {IdTiti, m_ui->titiLabel},
                 {IdHaha, m_ui->hahaLabel},
                 {IdHahaTiti, m_ui->hahaTitiLabel},
                 {IdHahaHaha, m_ui->hahaHahaLabel},
                 {IdHonsyokin, m_ui->honsyokinLabel},
                 {IdFukasyokin, m_ui->fukasyokinLabel},
                 {IdSyutokusyokin, m_ui->syutokusyokinLabel},
                 {IdAge, m_ui->ageLabel},
                 {IdKakoList, m_ui->kakoList}});
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    fillHeader();
    fillKakoList();
}

// Defined where Ui::CUmaInfoDlg is complete, as unique_ptr needs for deletion.
CUmaInfoDlg::~CUmaInfoDlg() = default;

CReportListCtrl* CUmaInfoDlg::kakoList() const
{
    return m_ui->kakoList;
}

QStringList CUmaInfoDlg::splitFigures(QString figures)
{
    QStringList split;
    for (int i = 0; i < kFigureCount; ++i) {
        qsizetype end = 0;
        while (end < figures.size() && figures[end] != QLatin1Char(' ') && figures[end] != QLatin1Char(','))
            ++end;
        split << (end == 0 && !figures.isEmpty() ? kBlank : figures.left(end));
        figures = figures.mid(figures.indexOf(QLatin1Char(',')) + 1);
    }
    return split;
}

QStringList CUmaInfoDlg::kakoRow(const CKakoRace& kako, const QString& figure)
{
    if (kako.year() == QLatin1String("    "))
        return QStringList(kColumnCount, kBlank);
    const QString monthDay = kako.monthDay();
    const QString jyo = CodeTables::GetJyoName(kako.jyoCode());
    return {
        kako.year() + QLatin1Char('.') + monthDay.left(2) + QLatin1Char('.') + monthDay.right(2),
        jyo.isEmpty() ? QStringLiteral(" －") : jyo,
        raceName(kako),
        kako.tyakujun(),
        FormatKyori(kako.kyori()) + kBlank + CodeTables::GetTrackName(kako.track()) + kBlank
            + CodeTables::GetBabaName(kako.baba()),
        agariText(kako.agari()),
        ninkiText(kako.ninki()),
        timeText(kako.time()),
        figure == kBlank ? QStringLiteral(" ?") : figure,
    };
}

void CUmaInfoDlg::fillHeader()
{
    const CHorse& h = m_horse;
    const QString birthDate = h.birthDate();
    m_ui->bameiLabel->setText(h.bamei());
    m_ui->seisansyaLabel->setText(h.seisansya());
    m_ui->banusiLabel->setText(h.banusi());
    m_ui->hinsyuLabel->setText(CodeTables::GetHinsyuName(h.hinsyu()));
    m_ui->seibetuLabel->setText(CodeTables::GetSeibetuName(h.seibetu()));
    m_ui->keiroLabel->setText(CodeTables::GetKeiroName(h.keiro()));
    m_ui->birthDateLabel->setText(birthDate.left(4) + QStringLiteral("年") + birthDate.mid(4, 2) + QStringLiteral("月")
                                  + birthDate.mid(6, 2) + QStringLiteral("日生まれ"));
    m_ui->sanchiLabel->setText(h.sanchi());
    m_ui->umaKigoLabel->setText(CodeTables::GetUmaKigoName(h.umaKigo()));
    m_ui->syozokuLabel->setText(CodeTables::GetSyozokuName(h.syozoku()));
    m_ui->syozokuNameLabel->setText(h.syozokuName());
    m_ui->titiLabel->setText(h.titi());
    m_ui->hahaLabel->setText(h.haha());
    m_ui->hahaTitiLabel->setText(h.hahaTiti());
    m_ui->hahaHahaLabel->setText(h.hahaHaha());
    m_ui->honsyokinLabel->setText(FormatSyokin(h.honsyokin()));
    m_ui->fukasyokinLabel->setText(FormatSyokin(h.fukasyokin()));
    m_ui->syutokusyokinLabel->setText(FormatSyokin(h.syutokusyokin()));
    // The age rises on 1 January, whatever the birthday.
    m_ui->ageLabel->setText(QString::number(Clock::today().year() - textToInt(QStringView(birthDate).left(4)))
                            + QStringLiteral("歳"));
}

void CUmaInfoDlg::fillKakoList()
{
    CReportListCtrl* list = m_ui->kakoList;
    list->setColumns(kColumnTitles, kColumnPercents);
    list->setSortAscending(true);
    for (int i = 0; i < kFigureCount; ++i) {
        const qsizetype k = kFigureCount - 1 - i;
        if (k >= m_horse.kakoRaceCount())
            continue;
        const QStringList cells = kakoRow(m_horse.kakoRace(k), m_figures.value(i));
        const int row = list->insertItem(i, cells.front());
        for (int c = 1; c < cells.size(); ++c)
            list->setItemText(row, c, cells[c]);
    }
}

void CUmaInfoDlg::showFigureChart(const QString& engineFolder)
{
    const std::optional<EngineGraph> graph = figureChart({QStringLiteral("5走前"), QStringLiteral("4走前"),
                                                          QStringLiteral("3走前"), QStringLiteral("2走前"),
                                                          QStringLiteral("前走")},
                                                         m_figures);
    if (!graph || m_chart)
        return;
    // Under the past runs, above the close button.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    m_chart = new GraphView(engineFolder, this);
    m_chart->setObjectName(QStringLiteral("figureChartView"));
    m_chart->setMinimumSize(560, 200);
    grid->removeItem(m_ui->closeRow);
    grid->addWidget(m_chart, grid->rowCount(), 0, 1, grid->columnCount());
    grid->addLayout(m_ui->closeRow, grid->rowCount(), 0, 1, grid->columnCount());
    m_chart->setGraph(*graph);
}
