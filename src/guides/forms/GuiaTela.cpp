/*
 * Runs a guide rule for an editor, shows its refusal or message in a dialog and hands back a bool
 * or a result the editor can branch on. A false means the message was already shown or the user
 * cancelled, so the caller just stops. The model functions also ask first: saving wants a name,
 * loading wants to know whether the lines already there stay. Database errors pass through to the
 * caller except while a model is being stored.
 */
#include "GuiaTela.h"

#include "AppError.h"
#include "Dialogs.h"
#include "SADTRegras.h"

namespace GuiaAlteracao {

void aviso(const QString &texto, const QString &titulo, bool erro)
{
    Dialogs::messageBox(texto, titulo, erro ? Dialogs::Icon::Error : Dialogs::Icon::Information, Dialogs::Ok);
}

bool aplicaNaTela(const Alvo &alvo, const Calculo &calculo, const QString &titulo, const Opcoes &opcoes)
{
    // Gravada and SemAlteracao both count as success. With no default label the compiler can warn
    // when an outcome is added to the enum, and until it is handled the final return treats it as
    // a refusal.
    switch (aplica(alvo, calculo, opcoes)) {
    case Resultado::Gravada:
    case Resultado::SemAlteracao:
        return true;
    case Resultado::NaoEncontrada:
        Dialogs::messageBox(mensagemNaoEncontrada(), titulo, Dialogs::Icon::Error, Dialogs::Ok);
        return false;
    case Resultado::EmLote:
        Dialogs::messageBox(mensagemEmLote(), titulo, Dialogs::Icon::Information, Dialogs::Ok);
        return false;
    }
    return false;
}

} // namespace GuiaAlteracao

namespace LinhasSADT {

bool recalculaNaTela(DbConnection &conn, qint64 cliId, qint64 guId, const QDate &dataRealizacao,
                     const QString &tipoGuia)
{
    const Resultado r = recalcula(conn, cliId, guId, dataRealizacao, tipoGuia);
    if (r == Resultado::Gravado)
        return true;
    Dialogs::messageBox(mensagem(r), GuiaAlteracao::tituloPadrao(),
                        r == Resultado::NaoEncontrada ? Dialogs::Icon::Error : Dialogs::Icon::Information, Dialogs::Ok);
    return false;
}

} // namespace LinhasSADT

namespace ModelosSADT {

namespace {

void info(const QString &texto)
{
    Dialogs::messageBox(texto, Dialogs::programTitle(), Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

Gravacao salvarComoModelo(DbConnection &conn, qint64 cliId, qint64 opId, qint64 guId)
{
    const QList<Exame> exames = examesDaGuia(conn, cliId, guId);
    // Checked before the name prompt, so a guide with a single executed line is refused without
    // asking the user to type anything.
    if (exames.size() < 2) {
        info(kPoucosExames);
        return {Resultado::PoucosExames, 0};
    }
    QString resposta;
    if (!Dialogs::inputQuery(kCaptionNome, kPromptNome, resposta))
        return {Resultado::SemNome, 0};
    // An answer can become empty here, and it then ends like a cancelled prompt: SemNome, with no
    // message.
    const QString nome = nomeDoModelo(resposta);
    if (nome.isEmpty())
        return {Resultado::SemNome, 0};
    if (tituloLongo(nome)) {
        info(kTamanhoMaximo);
        return {Resultado::NomeLongo, 0};
    }
    Gravacao g;
    // Only EDatabaseError becomes Falhou; other exceptions go on to the caller.
    try {
        g = grava(conn, cliId, opId, nome, exames, QDate::currentDate());
    } catch (const EDatabaseError &) {
        // The guard undid the header with its exams; the user is told the save did not happen.
        info(kFalhaTransacao);
        return {Resultado::Falhou, 0};
    }
    // The duplicate name is found out by grava() itself, so it arrives as a result and not through
    // the checks above.
    if (g.resultado == Resultado::NomeExiste)
        info(kNomeExiste);
    return g;
}

bool carregaNaTela(DbConnection &conn, qint64 cliId, qint64 guId, qint64 idModelo,
                   const std::optional<LinhaProcedimento::Profissional> &profissional, const QDate &dataRealizacao,
                   const QString &tipoGuia)
{
    // A guide without executed lines skips the question and is loaded with Acrescenta, as there is
    // nothing to replace.
    Carga carga = Carga::Acrescenta;
    if (SADTRegras::contaExecutados(conn, cliId, guId) > 0) {
        switch (Dialogs::messageBox(kPerguntaSubstituir, Dialogs::programTitle(), Dialogs::Icon::Question,
                                    Dialogs::Yes | Dialogs::No | Dialogs::Cancel)) {
        case Dialogs::Yes:
            carga = Carga::Substitui;
            break;
        case Dialogs::No:
            break;
        // Cancel, and any answer other than Yes or No, leaves before carrega() runs.
        default:
            return false;
        }
    }
    const LinhasSADT::Resultado r = carrega(conn, cliId, guId, idModelo, carga, profissional, dataRealizacao, tipoGuia);
    if (r == LinhasSADT::Resultado::Gravado)
        return true;
    Dialogs::messageBox(LinhasSADT::mensagem(r), Dialogs::programTitle(),
                        r == LinhasSADT::Resultado::NaoEncontrada ? Dialogs::Icon::Error : Dialogs::Icon::Information,
                        Dialogs::Ok);
    return false;
}

} // namespace ModelosSADT
