#pragma once
// The Morse fall-risk scale without widgets: the six questions with their answers, points and
// printed texts, the total and its risk class, the reminder of "Salvar", the change-log line,
// the change rule and the enabling of the scale form's buttons and panels.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace MorseRegras {

struct Resposta
{
    int pontos = 0;
    QString impresso; // the printed text, also shown on the form ("Sim - 25")
};

struct Questao
{
    QString titulo;            // the caption ("Histórico de queda recente?")
    QString coluna;            // the morse column ("MorHistoricoQueda")
    QString objeto;            // the option group's objectName ("rgHistoricoQueda")
    QList<Resposta> respostas; // answer "1" first
    QString dica;              // the reminder's item
};

// The six questions in screen and print order.
const QList<Questao> &questoes();

// The points of a stored answer ("1".."3"); anything else (empty, "9") counts 0.
int pontos(const Questao &q, const QString &resposta);
// The printed text of a stored answer; "Não informado" for anything outside the answers.
QString textoImpresso(const Questao &q, const QString &resposta);
// The sum of the answers of a row (columns as in the table); unanswered groups add 0.
int total(const QVariantMap &respostas);
// True when every question has a valid answer.
bool completa(const QVariantMap &respostas);

// Risk class of a total: 0-24 "Baixo" (green), 25-44 "Moderado" (olive), 45+ "Alto" (red).
QString classe(int total);
QColor corClasse(int total);
// The form's legend, line by line.
QStringList legenda();

// "Selecione as opções abaixo: ", LF, CR, then the six items, ", " between, " e " before the
// last and "." at the end.
QString lembrete();

enum class Acao { Incluiu, Alterou, Removeu };
// One log line: "12/12/2026 10:05:00::Dr. José Araújo incluiu".
QString linhaLog(const QDateTime &quando, const QString &loginPor, Acao acao);
// The log with a line appended (CR LF between lines).
QString acrescenta(const QString &log, const QString &linha);

// "Alterar" and "Remover": only on the day of the assessment and by its doctor (an empty
// Med_ID counts as 0 on both sides).
bool podeAlterar(const QDate &morData, const QVariant &medIdLinha, const QVariant &medIdLogado, const QDate &hoje);
inline const QString kAlteracaoNegada =
    QStringLiteral("Não é permitida a alteração em datas anteriores a atual ou pertencente a outro profissional.");
inline const QString kAlteradaEmOutraEstacao =
    QStringLiteral("Esta avaliação foi alterada ou removida em outra estação; a lista foi atualizada.");

// The enabling of the form: `mostrada` an assessment is in the details, `editando` it is being
// inserted or changed, `hoje` its day is today.
struct Estados
{
    bool imprimir = false;
    bool alterar = false;
    bool remover = false;
    bool nova = false;
    bool desfazer = false;
    bool salvar = false;
    bool detalhes = false;
    bool lista = false;
    bool operator==(const Estados &) const = default;
};
Estados estados(bool mostrada, bool editando, bool hoje);

qint64 idOuZero(const QVariant &id);

} // namespace MorseRegras

// The anamnesis list's rule and the exams list's status text (the strips' age is TPatientStrip's).
namespace AnamneseRegras {

// "Alterar": at most 1.5 days after An_Data at 00:00 (until 12:00 of the next day) and by the
// doctor who wrote it (an empty Med_ID counts as 0).
bool podeAlterar(const QDate &anData, const QVariant &medIdLinha, const QVariant &medIdLogado, const QDateTime &agora);
inline const QString kAlteracaoNegada =
    QStringLiteral("A alteração só é permitida dentro de um prazo de 36 horas e pelo próprio profissional.");

// The exams list: the appointment status as text ('R' "Realizado", 'J' "Confirmado",
// 'P' "Presente", 'A' "Agendado", anything else "Nenhuma").
QString statusAtendimento(const QString &letra);

} // namespace AnamneseRegras
