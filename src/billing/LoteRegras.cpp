/*
 * Turns a lot's state letter, an event and a few facts into either a new state or a refusal text,
 * and derives button flags, captions and log texts from values passed in. The functions keep
 * nothing between calls, so a result is only as current as the state and counts the caller
 * supplies. The states are the letters A, E, F and R: transicao moves between them, while
 * StatusLote, AtualizaBotoes and infoLote translate them for display. The two version functions
 * share one table and are inverses of each other over it.
 */
#include "LoteRegras.h"

#include <QStringList>

namespace LoteRegras {

namespace {

// A version's code is its position here plus one: "3.03.01" is 1 and "4.00.00" is 7. Inserting or
// reordering entries would change the meaning of codes already handed out, so a new version goes
// at the end.
const QStringList kVersoes{QStringLiteral("3.03.01"), QStringLiteral("3.03.02"), QStringLiteral("3.03.03"),
                           QStringLiteral("3.04.00"), QStringLiteral("3.04.01"), QStringLiteral("3.05.00"),
                           QStringLiteral("4.00.00"), QStringLiteral("4.00.01"), QStringLiteral("4.01.00")};

bool abertoOuEnviado(const QString &s)
{
    return s == QLatin1String("A") || s == QLatin1String("E");
}

Transicao para(const char *estado)
{
    return {QString::fromLatin1(estado), {}};
}

// The text must not be empty: ok() looks only at whether recusa is empty, so an empty text would
// pass for an accepted move to an empty state.
Transicao recusa(const QString &texto)
{
    return {{}, texto};
}

} // namespace

std::optional<TipoLote> tipoLote(const QString &letra)
{
    // The appeal copy of a fee guide is "N" (the copies the guide generators make), so an origin
    // fee guide looks for "N", as the consultation and SP/SADT guides look for their own letters.
    if (letra == QLatin1String("C"))
        return TipoLote{QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("O"),
                        QStringLiteral("Q"), QStringLiteral("Q"), QStringLiteral("CONSULTAS")};
    // The lot letter and its guide letter differ here: an "E" lot takes guides of type "S".
    if (letra == QLatin1String("E"))
        return TipoLote{QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("O"),
                        QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("SADT EXAMES")};
    if (letra == QLatin1String("H"))
        return TipoLote{QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("N"),
                        QStringLiteral("H"), QStringLiteral("N"), QStringLiteral("HONORÁRIO INDIVIDUAL")};
    return std::nullopt;
}

QString DescreveTipo(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("Consulta");
    if (tipoGuia == QLatin1String("E"))
        return QStringLiteral("SADT Exames");
    if (tipoGuia == QLatin1String("S"))
        return QStringLiteral("SADT Peq. Procedimentos");
    if (tipoGuia == QLatin1String("I"))
        return QStringLiteral("Internação");
    if (tipoGuia == QLatin1String("H"))
        return QStringLiteral("Honorário Individual");
    return {};
}

QString StatusLote(const QString &loteSituacao)
{
    if (loteSituacao == QLatin1String("A"))
        return QStringLiteral("Aberto");
    if (loteSituacao == QLatin1String("R"))
        return QStringLiteral("Removido");
    if (loteSituacao == QLatin1String("E"))
        return QStringLiteral("Enviado");
    if (loteSituacao == QLatin1String("F"))
        return QStringLiteral("Finalizado");
    return {};
}

// The range is checked before at(), which requires a valid index; code 0 or 10 gives an empty
// text.
QString VersaoTISSDesc(int versaoTiss)
{
    return versaoTiss >= 1 && versaoTiss <= kVersoes.size() ? kVersoes.at(versaoTiss - 1) : QString();
}

// Surrounding blanks are ignored but the rest must match exactly: " 4.00.01 " is found at index 7
// and gives 8, while "4.0.1" gives none.
std::optional<int> versaoDaOperadora(const QString &opVersaoTiss)
{
    const qsizetype i = kVersoes.indexOf(opVersaoTiss.trimmed());
    if (i < 0)
        return std::nullopt;
    return int(i) + 1;
}

// The guards before the switch settle a missing lot, a removed lot, a creation event on an
// existing lot and an unknown letter, in that order. The switch therefore sees only A, E or F, and
// its cases rely on that.
Transicao transicao(const QString &de, Evento evento, const Fatos &fatos)
{
    const bool criacao = evento == Evento::NovoLote || evento == Evento::Sucessor || evento == Evento::LoteDaGuia;
    if (de.isEmpty())
        return criacao ? para("A") : recusa(kLoteNaoEncontrado);
    if (de == QLatin1String("R"))
        return recusa(kRemovido); // final
    if (criacao || (!abertoOuEnviado(de) && de != QLatin1String("F")))
        return recusa(kLoteNaoEncontrado);

    switch (evento) {
    // A lot already sent stays in E, so its protocol can be confirmed again.
    case Evento::ProtocoloDado:
        return abertoOuEnviado(de) ? para("E") : recusa(kFinalizado);
    case Evento::ProtocoloLimpo:
        return de == QLatin1String("E") ? para("A")
                                        : recusa(de == QLatin1String("F") ? kFinalizado : kNaoPermiteIncluir);
    case Evento::Finaliza:
        if (!abertoOuEnviado(de))
            return recusa(kFinalizado);
        return fatos.guias > 0 ? para("F") : recusa(kSemGuiasParaFinalizar);
    case Evento::Reabre:
        if (de != QLatin1String("F"))
            return recusa(kEditandoLote);
        // Reopening leads to A, whether or not the lot had been in E before it was finalised.
        return fatos.reciboEncerrado ? recusa(kReciboEncerrado) : para("A");
    // The count in fatos must be filled in: its default of 0 would retire a lot that still holds
    // guides. A lot with guides gets its own state back with ok() true, so success alone does not
    // mean that the state changed.
    case Evento::FechaSemGuias:
        // Only a lot without guides is removed; a lot holding one stays as it is.
        return fatos.guias == 0 ? para("R") : Transicao{de, {}};
    case Evento::Renumera:
        return abertoOuEnviado(de) ? para("R") : recusa(kFinalizado);
    // Creation events were answered by the guards above. They are listed instead of using a
    // default so that the compiler can warn when a new Evento has no case.
    case Evento::NovoLote:
    case Evento::Sucessor:
    case Evento::LoteDaGuia:
        break;
    }
    return recusa(kLoteNaoEncontrado);
}

// Inclusion depends on the free grid, the other counted buttons on the lot's own grid. With state
// E, livres 3 and noLote 0, only incluir and alterarNumero are on, plus alerta if there are
// remarks.
Botoes AtualizaBotoes(const std::optional<QString> &situacao, int livres, int noLote, const QString &descricao)
{
    Botoes b;
    if (!situacao)
        return b;
    // Set before the state is looked at, so remarks are flagged in any loaded lot; a text of
    // blanks alone does not count.
    b.alerta = !descricao.trimmed().isEmpty();
    const QString &s = *situacao;
    if (abertoOuEnviado(s)) {
        b.incluir = livres > 0;
        b.remover = noLote > 0;
        b.alterarNumero = true;
        b.imprimir = noLote > 0;
        b.finalizar = noLote > 0;
        b.xml = noLote > 0;
    } else if (s == QLatin1String("F")) {
        b.imprimir = true;
        // Stays on because the same button reopens a finalised lot.
        b.finalizar = true;
    } else if (s == QLatin1String("R")) {
        b.imprimir = true;
    }
    return b;
}

QString infoLote(bool novoLote, const std::optional<QString> &situacao)
{
    if (!situacao)
        return {};
    if (novoLote)
        return kCriandoLote;
    return *situacao == QLatin1String("A") ? kEditandoLote : kNaoPermiteIncluir;
}

QString textoNovoLote(const QString &opFantasia, const QString &tipoLote)
{
    // The parameter hides the function of the same name, so the call needs the namespace in front.
    // An unknown letter leaves the description blank and the line is still produced.
    const std::optional<TipoLote> t = LoteRegras::tipoLote(tipoLote);
    return QStringLiteral("Gerou um novo lote para o convênio: ") + opFantasia + QStringLiteral(" para: ")
           + (t ? t->descricaoLog : QString()) + QStringLiteral(". ");
}

QString textoIncluiuGuia(qint64 conCodigo, const QString &pacNome)
{
    return QStringLiteral("Incluiu a guia da consulta: ") + QString::number(conCodigo)
           + QStringLiteral(" do paciente: ") + pacNome;
}

QString textoRemoveuGuia(qint64 conCodigo, const QString &pacNome)
{
    return QStringLiteral("Removeu a guia da consulta: ") + QString::number(conCodigo)
           + QStringLiteral(" do paciente: ") + pacNome;
}

QString textoGuiaIncluida(qint64 idLote)
{
    return QStringLiteral("Incluiu a guia no lote nº: ") + QString::number(idLote);
}

QString textoGuiaRemovida(qint64 idLote)
{
    return QStringLiteral("Removeu a guia do lote nº: ") + QString::number(idLote);
}

// Both numbers have the same type, so swapping them compiles and reverses the log line: 12 and 15
// must read "de: 12 para: 15".
QString textoSucessor(qint64 antigo, qint64 novo)
{
    return QStringLiteral("Alterou o número do lote de: ") + QString::number(antigo) + QStringLiteral(" para: ")
           + QString::number(novo);
}

QString textoRenumerado(qint64 novo)
{
    return QStringLiteral("Lote removido devido ao pedido de troca de número para o lote: ") + QString::number(novo);
}

QString textoFinalizado()
{
    return QStringLiteral("Lote finalizado. ");
}

QString textoReaberto()
{
    return QStringLiteral("Lote reaberto. ");
}

QString textoRemovidoSemGuias()
{
    return QStringLiteral("Lote removido por não possuir nenhum registro. ");
}

QString textoProtocolo(const QString &protocolo)
{
    return QStringLiteral("Incluiu o protocolo de entrega: ") + protocolo;
}

QString textoProtocoloRemovido()
{
    return QStringLiteral("Removeu o protocolo de entrega");
}

QString textoObservacao()
{
    return QStringLiteral("Incluiu ou alterou uma observação do lote.");
}

// Counts calendar days, weekends included: 30 days from 31 January 2024 is 1 March 2024. Without a
// valid delivery date or a positive number of days, anterior comes back unchanged, even when it is
// itself an invalid date.
QDate dataPagamento(const QDate &entregue, int diasRecebimento, const QDate &anterior)
{
    return diasRecebimento > 0 && entregue.isValid() ? entregue.addDays(diasRecebimento) : anterior;
}

} // namespace LoteRegras
