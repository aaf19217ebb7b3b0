// Every new-standard guide of the demo (the table of the TISS 4.00 editors, whatever the guide's
// version) passes its own editor as it stands. These editors have no plain save: their one write
// of the whole guide is the action button, the full check ("Validar" on the clinic side,
// "Liberar" on the billing side). So:
//   - every guide opens in its billing editor (the fee guide's only one), offscreen, with the
//     session of its clinic, without a box, and shows itself;
//   - every guide that claims to have passed the check (validated "V", released "F", or in a lot)
//     passes "Liberar" without touching a box: no box shown, the guide released ("F") and the
//     log's newest line "A guia foi Liberada.";
//   - every such consultation or SP/SADT guide of an appointment passes the clinic's "Validar" as
//     well (its editor opened from the appointment): validated ("V"), "A guia foi validada.".
// A guide still as the generator leaves it (state "A", in no lot) is a fresh guide that the demo
// keeps unfilled on purpose (the editors' tests fill it field by field): it opens, and is not
// checked.
//
// The billing editors open a released guide or a guide in a lot locked ("Liberar" off), the
// clinic's editors every guide but an open one: such guides are taken out of their lots and put
// back to "V" (to "A" for "Validar") first, nothing the check reads, so every guide goes through
// the same check. The guides are read from the demo database, so a new demo guide is walked too.
#include "Aberturas.h"
#include "GuiaEditorFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DemoGuiasV400EditoresCasos {

namespace {

struct Guia
{
    qint64 cli = 0;
    qint64 guId = 0;
    qint64 origem = -1; // GuRegOrigem: the appointment, -1 none
    QString tipo;       // "C", "S", "H"
};

const QString kConferidas =
    QStringLiteral("(GuValida IN ('V', 'F') OR GuiFaturada = 'S' OR COALESCE(CodigoLote, 0) > 0)");

// The demo's guides that meet `condicao` (none: all).
QList<Guia> guias(const QString &condicao = {})
{
    QString sql =
        QStringLiteral("SELECT Cli_ID, GuID, GuRegOrigem, GuTipoGuia FROM vestrel35_guias.guia_tuss_novopadrao");
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    QList<Guia> out;
    for (const QVariantList &r : TestDatabase::rows(sql + QStringLiteral(" ORDER BY GuID")))
        out << Guia{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toString()};
    return out;
}

// The guide's billing editor, shown (it loads when first shown).
std::unique_ptr<TGuiaEditorV400> abre(const Guia &g)
{
    if (g.tipo == QLatin1String("C"))
        return GuiaEditorFixture::mostra<TTISSGuiaConsultaFaturamentoV400>(
            Aberturas::GuiaConsultaFaturamentoV400{.CstNumeroAGUIAConsultaA = g.origem, .IDDaGuiaC = g.guId});
    if (g.tipo == QLatin1String("S"))
        return GuiaEditorFixture::mostra<TTISSGuiaSPSADTExamesFaturamentoV400>(
            Aberturas::GuiaSADTFaturamentoV400{.CstNumeroAGUIASPExamesA = g.origem, .IDDaGuiaSPE = g.guId});
    if (g.tipo == QLatin1String("H"))
        return GuiaEditorFixture::mostra<TTISSGuiaHonorarioIndividualV400>(
            Aberturas::GuiaHonorarioV400{.CstNumeroAHonorarioA = g.origem, .IDDaGuiaSPH = g.guId});
    return nullptr;
}

class DemoGuiasV400Editores : public ::testing::Test
{
protected:
    void SetUp() override { TestDatabase::reset(GuiaEditorFixture::tabelas({"vestrel35_clientes.consulta"})); }
    // The guides that claim the check out of their lots, in state `estado`.
    static void abreConferidas(const char *estado)
    {
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = NULL, "
                                          "GuiFaturada = 'N', GuiStatus = IF(GuiStatus = 'F', 'A', GuiStatus), "
                                          "GuValida = ? WHERE ")
                               + kConferidas,
                           {QString::fromLatin1(estado)});
    }
    void TearDown() override { TestSession::loginAs(TestSession::User::Administrador); }

    // Each guide opened in its editor with the session of its clinic and handed to `passa`, which
    // tells what went wrong (empty: nothing); the guides that failed, with what they showed.
    static QString percorre(const QList<Guia> &lista,
                            const std::function<QString(TGuiaEditorV400 &, const Guia &)> &passa,
                            const std::function<std::unique_ptr<TGuiaEditorV400>(const Guia &)> &editor = abre)
    {
        QStringList falhas;
        for (const Guia &g : lista) {
            TestSession::loginAs(TestSession::User::Administrador, g.cli);
            ScriptedDialogs dialogs;
            dialogs.answerMessageBox(Dialogs::Ok).always();
            dialogs.acceptMessage().always();
            dialogs.acceptError().always();
            QString falha;
            auto f = editor(g);
            if (!f)
                falha = QStringLiteral("sem editor para o tipo ") + g.tipo;
            else if (f->guiaMostrada() != g.guId)
                falha = QStringLiteral("não carregada");
            else
                falha = passa(*f, g);
            if (falha.isEmpty() && !dialogs.texts().isEmpty())
                falha = QStringLiteral("caixas");
            if (!falha.isEmpty())
                falhas << QStringLiteral("guia %1 (%2, clínica %3): %4: %5")
                              .arg(g.guId)
                              .arg(g.tipo)
                              .arg(g.cli)
                              .arg(falha, dialogs.texts()
                                              .join(QStringLiteral(" | "))
                                              .replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        }
        return falhas.join(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(DemoGuiasV400Editores, EveryGuideOpensInItsEditorWithoutABox)
{
    const QList<Guia> lista = guias();
    ASSERT_FALSE(lista.isEmpty());
    for (const QString tipo : {"C", "S", "H"})
        EXPECT_TRUE(std::any_of(lista.cbegin(), lista.cend(), [&](const Guia &g) { return g.tipo == tipo; }))
            << tipo.toStdString();
    const QString falhas = percorre(lista, [](TGuiaEditorV400 &, const Guia &) { return QString(); });
    EXPECT_TRUE(falhas.isEmpty()) << falhas.toStdString();
}

// The action button clicked without touching a box: the guide in state `estado`, `log` the newest
// line of its log.
QString passaNaAcao(TGuiaEditorV400 &f, const Guia &g, const QString &acao, const QString &estado, const QString &log)
{
    if (!f.btnSave->isEnabled() || f.btnSave->text() != acao)
        return QStringLiteral("\"%1\" desligado").arg(acao);
    f.btnSave->click();
    const QSqlRecord depois = GuiaEditorFixture::guia(g.guId);
    if (depois.value(QStringLiteral("GuValida")).toString() != estado)
        return QStringLiteral("estado ") + depois.value(QStringLiteral("GuValida")).toString();
    if (!GuiaEditorFixture::topo(depois).endsWith(log))
        return QString(QStringLiteral("log ") + GuiaEditorFixture::topo(depois));
    return QString();
}

TEST_F(DemoGuiasV400Editores, EveryGuideThatClaimsToHavePassedTheCheckPassesLiberar)
{
    const QList<Guia> lista = guias(kConferidas);
    ASSERT_FALSE(lista.isEmpty());
    abreConferidas("V");
    const QString falhas = percorre(lista, [](TGuiaEditorV400 &f, const Guia &g) {
        return passaNaAcao(f, g, QStringLiteral("Liberar"), QStringLiteral("F"),
                           QStringLiteral("A guia foi Liberada."));
    });
    EXPECT_TRUE(falhas.isEmpty()) << falhas.toStdString();
}

TEST_F(DemoGuiasV400Editores, EveryGuideOfAnAppointmentThatClaimsToHavePassedTheCheckPassesValidar)
{
    const QList<Guia> lista = guias(kConferidas
                                    + QStringLiteral(" AND GuRegTipo = 'O' AND GuRegOrigem > 0 "
                                                     "AND GuTipoGuia IN ('C', 'S')"));
    ASSERT_FALSE(lista.isEmpty());
    abreConferidas("A");
    const QString falhas = percorre(
        lista,
        [](TGuiaEditorV400 &f, const Guia &g) {
            return passaNaAcao(f, g, QStringLiteral("Validar"), QStringLiteral("V"),
                               QStringLiteral("A guia foi validada."));
        },
        [](const Guia &g) -> std::unique_ptr<TGuiaEditorV400> {
            if (g.tipo == QLatin1String("C"))
                return GuiaEditorFixture::mostra<TTISSGuiaConsultaV400>(
                    Aberturas::GuiaConsultaV400{.CstNumeroAGUIAConsultaA = g.origem, .IDDaGuiaC = g.guId});
            return GuiaEditorFixture::abreSADT(g.origem, g.guId);
        });
    EXPECT_TRUE(falhas.isEmpty()) << falhas.toStdString();
}

} // namespace DemoGuiasV400EditoresCasos
