// The lot editor's "XML" on the demonstration lots: a complete lot becomes its file, its folder
// opens and the lot's log names it; a lot missing data is refused with what is missing and
// nothing is written.
#include "FormDriver.h"
#include "FormRegistry.h"
#include "LotesNovoPadraoJanelas.h"
#include "RecordedDesktop.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmedicaolotesnovo.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

QString logDoLote(qint64 lote)
{
    QSqlQuery q(TestDatabase::connection());
    q.prepare(QStringLiteral("SELECT LotLog FROM vestrel35_guias.lotenovopadrao WHERE IdLote = ?"));
    q.addBindValue(lote);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

class EdicaoLotesXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("vestrel35_guias.lotenovopadrao"), QStringLiteral("vestrel35_guias.sequencial_guia")});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        LotesNovoPadraoJanelas::registra();
    }
    void TearDown() override
    {
        FormRegistry::remove(Aberturas::kEdicaoLotesNovo.nome);
        FormRegistry::remove(Aberturas::kLogAlteracoesLote.nome);
    }
    // Opens the demo lot in the editor and presses "XML", then "Fechar".
    void exporta(qint64 lote)
    {
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [](QWidget *w) {
            FormDriver(w).click(QStringLiteral("btnXML"));
            FormDriver(w).click(QStringLiteral("btnFechar"));
        });
        Aberturas::EdicaoLotesNovo abertura;
        abertura.pNumLoteEdita = lote;
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    }
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
};

TEST_F(EdicaoLotesXml, ACompleteLotBecomesItsFileAndItsLogNamesIt)
{
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: "));
    exporta(54101);
    const QString aviso = dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text;
    ASSERT_TRUE(aviso.startsWith(QStringLiteral("Arquivo criado no diretório: "))) << aviso.toStdString();
    const QString arquivo = aviso.mid(QStringLiteral("Arquivo criado no diretório: ").size());
    EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("VESTREL DIZEZURI"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QFileInfo(arquivo).absolutePath());
    EXPECT_TRUE(logDoLote(54101).contains(arquivo)) << "the lot's log names the file";
}

TEST_F(EdicaoLotesXml, ALotMissingDataIsRefusedWithWhatIsMissingAndNothingIsWritten)
{
    const QString antes = logDoLote(54104);
    dialogs.acceptMessage(QStringLiteral("CNES do executante não informado."));
    exporta(54104);
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("O arquivo XML não foi gerado.")));
    EXPECT_EQ(logDoLote(54104), antes);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
