// The model registries' rules without widgets: the kinds, the button states, who owns a saved
// model, the save checks, the placeholder menu and the title search.
#include <gtest/gtest.h>

#include "DocumentoVariaveis.h"
#include "ModelosRegras.h"

namespace ModelosRegrasCasos {

using namespace ModelosRegras;

// Each kind's place in the registry doubles as its index, so the row order below is part of the
// contract: letter to index and index to letter must undo each other for positions 0 to 5.
TEST(ModelosRegras, TheKindsInTheirOrderWithColoursAndLabels)
{
    // Row i is compared with tipos()[i], so a kind moved, added or renamed in the registry needs
    // the same change here.
    const struct
    {
        char letra;
        const char *item;
        QColor cor;
        const char *rotulo;
    } esperado[] = {
        {'A', "Atestado", QColor(0x91, 0xDB, 0xFF), "ATESTADO"},
        {'R', "Receituario", QColor(0xFF, 0xA6, 0xA6), "RECEITUÁRIO"},
        {'J', "Justificativa de Exames", QColor(0xFF, 0xFF, 0x80), "JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES"},
        {'C', "Atestado de Comparecimento", QColor(0xA8, 0xFF, 0xA8), "ATESTADO DE COMPARECIMENTO"},
        {'D', "Anamnese", QColor(0xFF, 0xA8, 0x7D), "ANAMNESE"},
        {'E', "Propedêutica", QColor(0xC6, 0xC6, 0xFF), "PROPEDÊUTICA"},
    };
    // A fatal check, because the loop reads tipos()[0] to tipos()[5] and a shorter list would be
    // indexed past its end.
    ASSERT_EQ(tipos().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const TipoModelo &t = tipos()[i];
        SCOPED_TRACE(esperado[i].letra);
        EXPECT_EQ(t.letra, QLatin1Char(esperado[i].letra));
        EXPECT_EQ(t.item, QString::fromUtf8(esperado[i].item));
        // The caption must equal the item text for all six kinds, which is why the table has a
        // single column for both.
        EXPECT_EQ(t.legenda, QString::fromUtf8(esperado[i].item));
        EXPECT_EQ(t.cor, esperado[i].cor);
        EXPECT_EQ(t.rotulo, QString::fromUtf8(esperado[i].rotulo));
        // Round trip for one row: "J" must give 2, and 2 must give "J" again on the next line.
        EXPECT_EQ(indiceTipo(QString(QLatin1Char(esperado[i].letra))), i);
        EXPECT_EQ(letraDoIndice(i), QString(QLatin1Char(esperado[i].letra)));
    }
    // Addresses are compared, not contents: tipo() must point into the same list that tipos()
    // returns on a later call, so that list cannot be rebuilt per call. Blanks around the letter
    // are ignored, and "E" sits at index 5.
    EXPECT_EQ(tipo(u" E "), &tipos()[5]);
    // The letter is matched whole and with its case: empty text, the lower case "r", an unknown
    // letter and "RA", which merely begins with a known one, all give a null pointer that callers
    // have to test for.
    for (const char *nenhum : {"", "r", "X", "RA"})
        EXPECT_EQ(tipo(QString::fromLatin1(nenhum)), nullptr) << nenhum;
    // 6 is one past the last kind and -1 is the usual "nothing chosen" index of a Qt combo box;
    // both give an empty string.
    EXPECT_EQ(letraDoIndice(6), QString());
    EXPECT_EQ(letraDoIndice(-1), QString());
    EXPECT_EQ(CorModeloClinica, QColor(0x80, 0x00, 0x00));
}

TEST(ModelosRegras, ButtonStatesPerListState)
{
    // The columns fall into two opposed sets: adding and searching go with a list at rest,
    // cancel/save and the edit area with a record being written. NoRow differs from Browsing in
    // one flag, since there is nothing to change or delete.
    const struct
    {
        RowState estado;
        bool incluir, alterarExcluir, cancelarSalvar, busca, edicao;
    } casos[] = {
        {RowState::NoRow, true, false, false, true, false},
        {RowState::Browsing, true, true, false, true, false},
        {RowState::Inserting, false, false, true, false, true},
        {RowState::Editing, false, false, true, false, true},
    };
    for (const auto &c : casos) {
        // The state is cast to int so that a failed check names its row as a number.
        SCOPED_TRACE(int(c.estado));
        EXPECT_EQ(habilitado(Controle::Incluir, c.estado), c.incluir);
        EXPECT_EQ(habilitado(Controle::AlterarExcluir, c.estado), c.alterarExcluir);
        EXPECT_EQ(habilitado(Controle::CancelarSalvar, c.estado), c.cancelarSalvar);
        EXPECT_EQ(habilitado(Controle::Busca, c.estado), c.busca);
        EXPECT_EQ(habilitado(Controle::Edicao, c.estado), c.edicao);
    }
}

TEST(ModelosRegras, TheOwnerOfASavedModel)
{
    // The mark wins: the clinic's model, whoever is chosen.
    for (const QVariant &medico : {QVariant(), QVariant(qint64(7))}) {
        // The third argument is the clinic, 3. With the mark set, an empty doctor and doctor 7
        // must give the same owner.
        const auto dono = donoDoModelo(true, medico, 3);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(dono);
        // Exactly one of the two ids is filled: here the clinic's, with the doctor's null; without
        // the mark it is the other way round.
        EXPECT_TRUE(dono->medId.isNull());
        EXPECT_EQ(dono->cliId.toLongLong(), 3);
    }
    const auto doMedico = donoDoModelo(false, QVariant(qint64(7)), 3);
    ASSERT_TRUE(doMedico);
    EXPECT_EQ(doMedico->medId.toLongLong(), 7);
    EXPECT_TRUE(doMedico->cliId.isNull());
    // Nobody: refused (a model nobody owns would never be listed again).
    EXPECT_FALSE(donoDoModelo(false, QVariant(), 3));
    // An id of 0 counts as no doctor, just like an empty QVariant, and the clinic's id 3 is not
    // used as a fallback.
    EXPECT_FALSE(donoDoModelo(false, QVariant(qint64(0)), 3));
    EXPECT_EQ(MsgSemDono, QStringLiteral("Selecione o médico ou se o modelo será padrão da clínica."));
}

TEST(ModelosRegras, SaveChecksInOrder)
{
    // The last argument tells that the text is empty. Here title, kind and text are all wrong, and
    // the title, blanks counting as empty, is reported first.
    EXPECT_EQ(verificaModelo(QStringLiteral("  "), QString(), true), Falha::Titulo);
    EXPECT_EQ(verificaModelo(QStringLiteral("T"), QString(), true), Falha::Tipo);
    // "Z" is filled in but is no known letter, so it fails like a missing kind.
    EXPECT_EQ(verificaModelo(QStringLiteral("T"), QStringLiteral("Z"), false), Falha::Tipo);
    EXPECT_EQ(verificaModelo(QStringLiteral("T"), QStringLiteral("R"), true), Falha::Texto);
    EXPECT_EQ(verificaModelo(QStringLiteral("T"), QStringLiteral("R"), false), Falha::Nenhuma);
    // A contract has no kind, so its checks go straight from title to text.
    EXPECT_EQ(verificaContrato(QString(), false), Falha::Titulo);
    EXPECT_EQ(verificaContrato(QStringLiteral("T"), true), Falha::Texto);
    EXPECT_EQ(verificaContrato(QStringLiteral("T"), false), Falha::Nenhuma);
    EXPECT_EQ(mensagem(Falha::Titulo), QStringLiteral("Informe o título."));
    EXPECT_EQ(mensagem(Falha::Tipo), QStringLiteral("Informe o modelo."));
    EXPECT_EQ(mensagem(Falha::Texto), QStringLiteral("Descreva o modelo."));
    EXPECT_EQ(mensagem(Falha::Nenhuma), QString());
}

TEST(ModelosRegras, ThePlaceholderMenuHoldsTheEngines26InThreeGroups)
{
    const auto &menu = menuVariaveis();
    // Fatal, because entries 15 and 25 are read by index further down.
    ASSERT_EQ(menu.size(), 26);
    QStringList variaveis;
    QStringList grupos;
    for (const ItemVariavel &v : menu) {
        variaveis << v.variavel;
        // Only a change of group adds a name, so the entries of a group must stand together: a
        // group split into two runs would be listed twice and fail the comparison with three
        // names.
        if (grupos.isEmpty() || grupos.last() != v.grupo)
            grupos << v.grupo;
    }
    // Exactly what the placeholder engine fills, in its order.
    EXPECT_EQ(variaveis, DocumentoVariaveis::nomes());
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Variáveis paciente"), QStringLiteral("Variáveis médico"),
                                   QStringLiteral("Variáveis atendimento")}));
    EXPECT_EQ(menu[15].item, QStringLiteral("Endereço"));
    EXPECT_EQ(menu[15].variavel, QStringLiteral("$%ENDERECOPACIENTE"));
    EXPECT_EQ(menu[25].item, QStringLiteral("Especialidade"));
}

TEST(ModelosRegras, LocalizarFindsTheFirstTitleBeginningWithTheTextAsTyped)
{
    // Three titles share the letters "rec" in different case, so the expected rows show both the
    // case rule and that the first match wins.
    const QStringList titulos = {QStringLiteral("Atestado"), QStringLiteral("Receita B"), QStringLiteral("Receita C"),
                                 QStringLiteral("receita minúscula")};
    // "Rec" fits rows 1 and 2 and gives 1; "Receita C" passes over row 1 and gives 2; "rec"
    // reaches row 3. Empty or blank text gives -1, although every title begins with an empty
    // string, and " Rec" gives -1 because its leading blank is not trimmed.
    const struct
    {
        const char *texto;
        int linha;
    } casos[] = {
        {"Rec", 1}, {"Receita C", 2}, {"rec", 3}, {"REC", -1}, {"Zzz", -1}, {"   ", -1}, {"", -1}, {" Rec", -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(localizar(titulos, QString::fromUtf8(c.texto)), c.linha) << c.texto;
    // "rec" finds nothing where no title begins in lower case.
    EXPECT_EQ(localizar(titulos.mid(0, 3), QStringLiteral("rec")), -1);
}

} // namespace ModelosRegrasCasos
