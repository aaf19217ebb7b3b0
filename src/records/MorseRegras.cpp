/*
 * Holds the rules of the Morse scale as plain functions around one question table. A stored answer
 * is the text of a position counted from 1; indice() turns it into a list index, and points,
 * printed text, total and completeness go through it. The total then selects the class name and
 * colour. Edit rules and button states depend on their arguments alone, and AnamneseRegras reuses
 * idOuZero() to compare doctors.
 */
#include "MorseRegras.h"

namespace MorseRegras {

const QList<Questao> &questoes()
{
    // The order inside each answer list is part of the stored data: "2" means the second entry, so
    // inserting or reordering entries would change what saved rows mean. coluna also goes into the
    // SQL of MorseGravacao and must match the table.
    static const QList<Questao> q{
        {QStringLiteral("Histórico de queda recente?"),
         QStringLiteral("MorHistoricoQueda"),
         QStringLiteral("rgHistoricoQueda"),
         {{0, QStringLiteral("Não - 0")}, {25, QStringLiteral("Sim - 25")}},
         QStringLiteral("Histórico de queda recente.")},
        {QStringLiteral("Diagnóstico Secundário?"),
         QStringLiteral("MorDiagnosticoSec"),
         QStringLiteral("rgDiagnosticoSec"),
         {{0, QStringLiteral("Não - 0")}, {15, QStringLiteral("Sim - 15")}},
         QStringLiteral("Diagnóstico secundário.")},
        {QStringLiteral("Auxílio para deambular?"),
         QStringLiteral("MorAuxilioDeambular"),
         QStringLiteral("rgAuxilioDeambular"),
         {{0, QStringLiteral("Nenhum / Acamado / Auxiliado por proffisional de saúde - 0")},
          {15, QStringLiteral("Muleta / Bengala / Andador - 15")},
          {30, QStringLiteral("Mobiliário / Parede - 30")}},
         QStringLiteral("Auxilio para deambular.")},
        {QStringLiteral("Terapia endovenosa / Dispositivo endovenoso salinizado ou heparinizado?"),
         QStringLiteral("MorTerapiaVenosa"),
         QStringLiteral("rgTerapiaVenosa"),
         {{0, QStringLiteral("Não - 0")}, {20, QStringLiteral("Sim - 20")}},
         QStringLiteral("Terapia endovenosa / Dispositivo endovenoso salinizado ou heparinizado.")},
        {QStringLiteral("Marcha:"),
         QStringLiteral("MorMarcha"),
         QStringLiteral("rgMarcha"),
         {{0, QStringLiteral("Normal , deambulação, acamado, cadeira de rodas - 0")},
          {10, QStringLiteral("Fraca - 10")},
          {20, QStringLiteral("Comprometida, cambaleante - 20")}},
         QStringLiteral("Marcha")},
        {QStringLiteral("Estado Mental:"),
         QStringLiteral("MorEstadoMental"),
         QStringLiteral("rgEstadoMental"),
         {{0, QStringLiteral("Orientado, capaz quanto a sua capacidade /  limitação - 0")},
          {15, QStringLiteral("Superestima capacidade / esquece limitações - 15")}},
         QStringLiteral("Estado mental")},
    };
    return q;
}

namespace {
int indice(const Questao &q, const QString &resposta)
{
    const QString r = resposta.trimmed();
    if (r.size() != 1)
        return -1;
    // '1' gives 0 and '3' gives 2; '0' gives -1 and '9' gives 8, both rejected by the range test.
    // In a question with two answers, "3" is rejected as well.
    const int i = r.at(0).unicode() - u'1';
    return i >= 0 && i < q.respostas.size() ? i : -1;
}
} // namespace

int pontos(const Questao &q, const QString &resposta)
{
    const int i = indice(q, resposta);
    return i < 0 ? 0 : q.respostas.at(i).pontos;
}

QString textoImpresso(const Questao &q, const QString &resposta)
{
    const int i = indice(q, resposta);
    return i < 0 ? QStringLiteral("Não informado") : q.respostas.at(i).impresso;
}

int total(const QVariantMap &respostas)
{
    int soma = 0;
    for (const Questao &q : questoes())
        soma += pontos(q, respostas.value(q.coluna).toString());
    return soma;
}

// The total cannot tell this: six answers of "1" add up to 0, just as six blanks do.
bool completa(const QVariantMap &respostas)
{
    for (const Questao &q : questoes())
        if (indice(q, respostas.value(q.coluna).toString()) < 0)
            return false;
    return true;
}

// Limits are tested from the highest down, so 45 is "Alto", 44 "Moderado" and 24 "Baixo".
// corClasse() and the texts of legenda() repeat these limits and must change with them.
QString classe(int total)
{
    if (total >= 45)
        return QStringLiteral("Alto");
    if (total >= 25)
        return QStringLiteral("Moderado");
    return QStringLiteral("Baixo");
}

QColor corClasse(int total)
{
    if (total >= 45)
        return QColor(Qt::red);
    if (total >= 25)
        return QColor(0x80, 0x80, 0x00); // olive
    return QColor(0x00, 0x80, 0x00);     // green
}

QStringList legenda()
{
    return {QStringLiteral("Legenda:"), QStringLiteral("Escala de 0 a 24 - Baixo"),
            QStringLiteral("Escala de 25 a 44 - Moderado"), QStringLiteral("Escala de >= a 45 - Elevado")};
}

QString lembrete()
{
    QStringList dicas;
    for (const Questao &q : questoes())
        dicas << q.dica;
    // takeLast() also removes the item, so the join covers the first five and the sixth follows "
    // e ".
    const QString ultima = dicas.takeLast();
    return QStringLiteral("Selecione as opções abaixo: ") + QStringLiteral("\n\r") + dicas.join(QStringLiteral(", "))
           + QStringLiteral(" e ") + ultima + QStringLiteral(".");
}

QString linhaLog(const QDateTime &quando, const QString &loginPor, Acao acao)
{
    const QString verbo = acao == Acao::Incluiu   ? QStringLiteral(" incluiu")
                          : acao == Acao::Alterou ? QStringLiteral(" alterou")
                                                  : QStringLiteral(" removeu");
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("::") + loginPor + verbo;
}

QString acrescenta(const QString &log, const QString &linha)
{
    return log.isEmpty() ? linha : log + QStringLiteral("\r\n") + linha;
}

qint64 idOuZero(const QVariant &id)
{
    return id.isNull() || !id.isValid() || id.toString().trimmed().isEmpty() ? 0 : id.toLongLong();
}

// Judges values already read; the WHERE in MorseGravacao checks day and doctor again at the moment
// of writing.
bool podeAlterar(const QDate &morData, const QVariant &medIdLinha, const QVariant &medIdLogado, const QDate &hoje)
{
    return morData == hoje && idOuZero(medIdLinha) == idOuZero(medIdLogado);
}

// Editing and viewing exclude each other: while editing, just undo, save and details are on. For
// an assessment of today that is shown but not edited, print, change, remove, new and list are on.
// The doctor is not considered here; podeAlterar() does that.
Estados estados(bool mostrada, bool editando, bool hoje)
{
    Estados e;
    e.imprimir = mostrada && !editando;
    e.alterar = e.remover = mostrada && hoje && !editando;
    e.nova = !editando;
    e.desfazer = e.salvar = editando;
    e.detalhes = editando;
    e.lista = !editando;
    return e;
}

} // namespace MorseRegras

namespace AnamneseRegras {

bool podeAlterar(const QDate &anData, const QVariant &medIdLinha, const QVariant &medIdLogado, const QDateTime &agora)
{
    if (!anData.isValid())
        return false;
    // Counted from midnight of anData: for 10 March, 12:00:00 on 11 March is 129600 seconds and
    // still passes, one second later does not.
    const qint64 segundos = QDateTime(anData, QTime(0, 0)).secsTo(agora);
    return segundos <= 36 * 3600 && MorseRegras::idOuZero(medIdLinha) == MorseRegras::idOuZero(medIdLogado);
}

// preparaExames() takes the texts for its SQL from here and passes an empty letter to get the
// fallback. The comparison is case-sensitive.
QString statusAtendimento(const QString &letra)
{
    const QString l = letra.trimmed();
    if (l == u"R")
        return QStringLiteral("Realizado");
    if (l == u"J")
        return QStringLiteral("Confirmado");
    if (l == u"P")
        return QStringLiteral("Presente");
    if (l == u"A")
        return QStringLiteral("Agendado");
    return QStringLiteral("Nenhuma");
}

} // namespace AnamneseRegras
