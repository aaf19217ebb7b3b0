// Every 3.x guide of the demo passes its own editor as it stands: each consultation and SP/SADT
// guide (an appointment of either origin that carries a guide number) and each fee guide is opened
// in its editor, offscreen, with the session of its clinic, and "Salvar" is clicked without
// touching a box; the only box shown is the editor's own "A guia foi salva." (the fee editor shows
// none) and the save reaches the database. The guides are read from the demo database, so a new
// demo guide is walked too.
//
// An editor opens a guide in a lot or finished locked, with "Salvar" off: such guides are taken
// out of their lots and their finish mark cleared first (nothing the save's checks read), so every
// guide goes through the same checks.
#include "DmClinicaDados.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaConsultaFaturamento.h"
#include "frmGuiaHonorarioIndividual.h"
#include "frmGuiaSADTFaturamento.h"

#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace DemoGuiasEditoresCasos {

namespace {

struct Guia
{
    qint64 cli = 0;
    qint64 chave = 0;
    qint64 medico = 0; // the appointment's doctor (the agenda's row the editor is opened from)
};

QList<Guia> guias(const QString &sql)
{
    QList<Guia> out;
    for (const QVariantList &r : TestDatabase::rows(sql))
        out << Guia{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong()};
    return out;
}

// The appointments of one origin that carry a guide number: the 3.x consultation ("C") and
// SP/SADT ("E") guides.
QList<Guia> guiasDeAgendamento(const char *origem)
{
    return guias(QStringLiteral("SELECT Cli_ID, Con_Codigo, Med_ID FROM vestrel35_clientes.consulta "
                                "WHERE Con_Origem = '%1' AND TRIM(COALESCE(Con_NumGuia, '')) <> '' ORDER BY Con_Codigo")
                     .arg(QLatin1String(origem)));
}

class DemoGuiasEditores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.guia_honorario",
                             "vestrel35_clientes.guia_honorario_procedimentos", "vestrel35_clientes.lotes_cabecalho"});
        TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET ID_Lote = NULL, Con_FatFinaliz = NULL "
                                 "WHERE ID_Lote <> 0 OR Con_FatFinaliz IS NOT NULL;"
                                 "UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = NULL, Con_FatFinaliz = NULL "
                                 "WHERE Hon_Lote <> 0 OR Con_FatFinaliz IS NOT NULL");
    }
    void TearDown() override { TestSession::loginAs(TestSession::User::Administrador); }

    // Each guide saved by `salva` with the dialogs of its clinic's session; the guides whose
    // boxes differ from `esperado`, with what they showed.
    static QString percorre(const QList<Guia> &lista, const QStringList &esperado,
                            const std::function<bool(const Guia &)> &salva)
    {
        QStringList falhas;
        for (const Guia &g : lista) {
            TestSession::loginAs(TestSession::User::Administrador, g.cli);
            ScriptedDialogs dialogs;
            dialogs.answerMessageBox(Dialogs::Ok).always();
            dialogs.acceptMessage().always();
            dialogs.acceptError().always();
            const bool salvou = salva(g);
            if (!salvou || dialogs.texts() != esperado)
                falhas << QStringLiteral("guia %1 (clínica %2)%3: %4")
                              .arg(g.chave)
                              .arg(g.cli)
                              .arg(salvou ? QString() : QStringLiteral(", não salva"),
                                   dialogs.texts().join(QStringLiteral(" | ")));
        }
        return falhas.join(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(DemoGuiasEditores, EveryConsultationGuideSavesAsItStands)
{
    const QList<Guia> lista = guiasDeAgendamento("C");
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(percorre(lista, {QStringLiteral("A guia foi salva.")},
                       [](const Guia &g) {
                           TGuiaConsultaFaturamento f(Aberturas::Guia3x{g.chave, g.medico, false, false});
                           f.show();
                           if (!f.Button1->isEnabled())
                               return false;
                           f.Button1Click();
                           return !f.emEdicao(); // the row was written and read back
                       }),
              QString());
}

TEST_F(DemoGuiasEditores, EverySPSADTGuideSavesAsItStands)
{
    const QList<Guia> lista = guiasDeAgendamento("E");
    ASSERT_FALSE(lista.isEmpty());
    frmGuiaSADTFaturamento::ValoresVisiveisSADT = true;
    EXPECT_EQ(percorre(lista, {QStringLiteral("A guia foi salva.")},
                       [](const Guia &g) {
                           TGuiaSADTFaturamento f(Aberturas::Guia3x{g.chave, g.medico, false, false});
                           f.show();
                           return f.Button1->isEnabled() && f.Button1Click();
                       }),
              QString());
}

TEST_F(DemoGuiasEditores, EveryFeeGuideSavesAsItStands)
{
    const QList<Guia> lista = guias(
        QStringLiteral("SELECT Cli_ID, Hon_Codigo, Med_ID FROM vestrel35_clientes.guia_honorario ORDER BY Hon_Codigo"));
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(percorre(lista, {},
                       [](const Guia &g) {
                           TGuiaHonorarioIndividual f(Aberturas::GuiaHonorario3x{g.chave});
                           f.show();
                           return f.Button1->isEnabled() && f.salva();
                       }),
              QString());
}

} // namespace DemoGuiasEditoresCasos
