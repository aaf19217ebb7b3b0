// The signed document's PDF in the temporary folder, written by "Assinar" (the print's PDF for
// the reader) and by "Visualizar" (the stored bytes): a link planted at its name, pointing to a
// file or to a name not yet there, is replaced and never written through; a temporary folder an
// earlier version left open to others is tightened. The real form, a PDF-reader double.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "ArquivoPrivado.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "Folders.h"
#include "FormDriver.h"
#include "Session.h"
#include "TestSession.h"
#include "frmModelo.h"

namespace AssinaturaLinkCasos {

using DocumentForms::kConsulta;

class AssinaturaLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"evolucao", "consulta", "cad_paciente"});
        DocumentForms::addAppointment();
        TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.evolucao (Con_Codigo, Evol_Data, "
                                                "Evol_Texto, Evol_Tipo) VALUES (51001, CURDATE(), "
                                                "'{\\\\rtf1 Dipirona 500 mg de 6 em 6 horas.\\\\par}', 'R')"));
        TestSession::loginAs(TestSession::User::Medico);
        ASSERT_TRUE(leitor.isValid());
        // the reader tells whether it got a link, the file's mode and its bytes
        Session.LocalAdobeReader = leitor.filePath(QStringLiteral("leitor.sh"));
        QFile script(Session.LocalAdobeReader);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\n"
                           "d='%1'\n"
                           "if [ -L \"$1\" ]; then echo link > \"$d/tipo\"; else echo arquivo > \"$d/tipo\"; fi\n"
                           "stat -c %a \"$1\" > \"$d/permissoes\"\n"
                           "cp \"$1\" \"$d/copia.pdf\"\n")
                .arg(leitor.path())
                .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        form.reset();
        Session.LocalAdobeReader.clear();
    }

    QByteArray lido(const char *nome) const
    {
        QFile f(leitor.filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }
    static void assinado(const QByteArray &pdf)
    {
        QSqlQuery q(TestDatabase::connection());
        q.prepare(QStringLiteral("UPDATE evolucao SET ModHash=:h, ModNome='RECEITUARIO35001.pdf', ModArquivo=:a, "
                                 "ModTamanhoArquivoKb=0, ModData=CURDATE() WHERE Con_Codigo=51001 AND Evol_Tipo='R'"));
        q.bindValue(QStringLiteral(":h"),
                    QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex()));
        q.bindValue(QStringLiteral(":a"), pdf);
        ASSERT_TRUE(q.exec());
    }

    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    QTemporaryDir leitor;
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

TEST_F(AssinaturaLink, ThePdfNeverGoesThroughALinkPlantedAtItsName)
{
    const ArquivoPrivado::Umask022 umask;
    const QByteArray armazenado("%PDF-1.4\nassinado\n%%EOF\n");
    struct Caso
    {
        const char *nome;
        const char *botao;
        bool alvoExiste;
    };
    const Caso casos[] = {
        {"Assinar, a link to a file", "btnAssinarDigitalmente", true},
        {"Assinar, a link to a name not there yet", "btnAssinarDigitalmente", false},
        {"Visualizar, a link to a file", "btnVizualizarArquivo", true},
        {"Visualizar, a link to a name not there yet", "btnVizualizarArquivo", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const bool visualiza = QByteArray(c.botao) == "btnVizualizarArquivo";
        if (visualiza)
            assinado(armazenado);
        // an earlier version's temporary folder, open to others, with a link at the PDF's name
        const QString pasta = Folders::baseDir() + QStringLiteral("/VestrelTemp");
        ASSERT_TRUE(QDir(pasta).removeRecursively());
        ASSERT_TRUE(QDir().mkdir(pasta));
        ASSERT_EQ(ArquivoPrivado::modo(pasta), 0755);
        QTemporaryDir fora;
        ASSERT_EQ(::chmod(QFile::encodeName(fora.path()).constData(), 0755), 0);
        const QString alvo = fora.filePath(QStringLiteral("alvo.pdf"));
        if (c.alvoExiste) {
            QFile a(alvo);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write("do usuário");
        }
        const QString pdf = pasta + QStringLiteral("/RECEITUARIO35001.pdf");
        ASSERT_TRUE(ArquivoPrivado::planta(alvo, pdf));

        form = DocumentForms::open(Aberturas::kModelo,
                                   {.TipoChamada = QStringLiteral("R"), .CodConsultaModelo = kConsulta});
        ASSERT_NE(qobject_cast<TModelo *>(form.get()), nullptr);
        if (!visualiza) {
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O arquivo não foi alterado"));
        }
        FormDriver(form.get()).click(QString::fromLatin1(c.botao));

        // the reader got a file of the program's, its user's alone, with the document's bytes
        EXPECT_EQ(lido("tipo"), "arquivo");
        EXPECT_EQ(lido("permissoes"), "600");
        const QByteArray copia = lido("copia.pdf");
        if (visualiza)
            EXPECT_EQ(copia, armazenado.trimmed());
        else
            EXPECT_TRUE(copia.startsWith("%PDF")) << copia.left(20).constData();
        EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
        // the link's target is as it was, and nothing was made where it pointed
        if (c.alvoExiste) {
            QFile a(alvo);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), "do usuário");
            EXPECT_EQ(ArquivoPrivado::modo(alvo), 0644);
        } else {
            EXPECT_FALSE(QFileInfo::exists(alvo)) << "the PDF went through the link";
        }
        form.reset();
        for (const char *f : {"tipo", "permissoes", "copia.pdf"})
            QFile::remove(leitor.filePath(QString::fromLatin1(f)));
    }
}

// A link in the temporary folder's own place is no folder of the program's: "Assinar" says why
// in its box, starts no reader and writes nothing where the link points.
TEST_F(AssinaturaLink, ALinkInTheTemporaryFoldersPlaceIsRefusedAndTheBoxSaysWhy)
{
    const QString pasta = Folders::baseDir() + QStringLiteral("/VestrelTemp");
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    QTemporaryDir fora;
    ASSERT_TRUE(ArquivoPrivado::planta(fora.path(), pasta));
    const auto tira = qScopeGuard([&] { QFile::remove(pasta); });
    form = DocumentForms::open(Aberturas::kModelo, {.TipoChamada = QStringLiteral("R"), .CodConsultaModelo = kConsulta});
    ASSERT_NE(qobject_cast<TModelo *>(form.get()), nullptr);
    dialogs.acceptError(QStringLiteral("Não foi possível criar a pasta temporária \"VestrelTemp\": %1 é um link "
                                       "simbólico, e o programa não grava através de links.")
                            .arg(pasta));
    FormDriver(form.get()).click(QStringLiteral("btnAssinarDigitalmente"));
    EXPECT_TRUE(QDir(fora.path()).isEmpty());
    EXPECT_EQ(lido("tipo"), QByteArray()) << "no reader was started";
}

// The reader runs on its own while the program waits: a temporary folder swapped for a link
// meanwhile (to a folder holding another file under the document's name) is not followed when
// the program reads the signed file back and removes it. The signed bytes stored are those the
// reader wrote in the folder the program wrote; the other file keeps its bytes.
TEST_F(AssinaturaLink, TheFolderSwappedWhileTheReaderRunsIsNotFollowedAfterIt)
{
    const QByteArray armazenado("%PDF-1.4\nassinado antes\n%%EOF\n");
    QTemporaryDir fora;
    // the reader signs (appends to the file it was given), then the folder is swapped
    QFile script(Session.LocalAdobeReader);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "p=$(dirname \"$1\"); n=$(basename \"$1\")\n"
                                "printf ' assinado' >> \"$1\"\n"
                                "printf 'do outro' > '%1'/\"$n\"\n"
                                "mv \"$p\" \"$p.velha\"\n"
                                "ln -s '%1' \"$p\"\n")
                     .arg(fora.path())
                     .toUtf8());
    script.close();
    const QString pasta = Folders::baseDir() + QStringLiteral("/VestrelTemp");
    const QString nome = QStringLiteral("RECEITUARIO35001.pdf");
    for (const char *botao : {"btnAssinarDigitalmente", "btnVizualizarArquivo"}) {
        SCOPED_TRACE(botao);
        const bool visualiza = QByteArray(botao) == "btnVizualizarArquivo";
        if (visualiza)
            assinado(armazenado);
        form = DocumentForms::open(Aberturas::kModelo,
                                   {.TipoChamada = QStringLiteral("R"), .CodConsultaModelo = kConsulta});
        ASSERT_NE(qobject_cast<TModelo *>(form.get()), nullptr);
        if (!visualiza)
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
        FormDriver(form.get()).click(QString::fromLatin1(botao));

        EXPECT_EQ(ArquivoPrivado::conteudo(fora.filePath(nome)), "do outro");
        EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral(".velha/") + nome)) << "the document stayed";
        if (!visualiza) {
            QSqlQuery q(TestDatabase::connection());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT ModArquivo, ModNome FROM evolucao WHERE Con_Codigo=51001 AND "
                                              "Evol_Tipo='R'")));
            ASSERT_TRUE(q.next());
            const QByteArray gravado = q.value(0).toByteArray();
            EXPECT_TRUE(gravado.startsWith("%PDF")) << gravado.left(20).constData();
            EXPECT_TRUE(gravado.endsWith(" assinado")) << gravado.right(20).constData();
            EXPECT_EQ(q.value(1).toString(), nome);
        }
        form.reset();
        ASSERT_TRUE(QFile::remove(pasta));
        ASSERT_TRUE(QDir(pasta + QStringLiteral(".velha")).removeRecursively());
        QFile::remove(fora.filePath(nome));
    }
}

} // namespace AssinaturaLinkCasos
