#pragma once
// The check of a 4.00 guide (no widgets). A rule is a value item of the view (its caption), a
// condition over the view and the operator's rule row, and a message; running a table gives
// "OK" or "Erros: " CR LF and each failed message + CR LF in table order, with the items to
// paint. A rule limited to a visible item is skipped while the item is hidden. Each guide kind
// keeps its own table (consultation here; SP/SADT and fee guides add theirs) and plugs it into
// its editor through Conjunto (a GuiaVista::Regras).
#include "ConfiguraGuiaLeitura.h"
#include "GuiaVista.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;

namespace GuiaRegras {

// The operator's rule row of configura_guias for one guide family ("C" consultation, "E"
// SP/SADT): flags "S" are yes, anything else (NULL included) no; without a row every flag is no.
using Restricoes = ConfiguraGuia::Restricoes;

// FiltraRestricoes: the operator's row of that family, for an operator of the session clinic
// only (ConfiguraGuia::le).
Restricoes FiltraRestricoes(DbConnection &conn, qint64 opId, const QString &origem = QStringLiteral("C"));

// "Digits only", the one test of every guide: the text trimmed of blanks is one or more
// characters, every one 0-9 (any length: the number columns hold 20; no sign).
bool soNumeros(const QString &texto);

// The operator's guide number rules, as the check (rule 2, when required) and the number's prompt
// (always) apply them to a non-empty number: the messages that fail, in order. The integer rule
// takes the place of the two length rules.
QStringList falhasNumeroOperadora(const QString &numero, const Restricoes &r);

struct Regra
{
    QString legenda;        // the item painted (and, for most rules, read)
    bool soVisivel = false; // skipped while the item is hidden
    std::function<bool(const GuiaVista::Vista &, const Restricoes &)> falha;
    QString mensagem;
};

// The trimmed text the view shows for an item (hidden ones included); "" when unknown.
QString texto(const GuiaVista::Vista &v, const QString &legenda);

// A date item's stored value as a date; null when empty or unreadable. lerTexto: the shown text
// (dd/MM/yyyy) is read before the stored value.
QDate data(const GuiaVista::Vista &v, const QString &legenda, bool lerTexto);

// The captions the rule tables of every kind share.
inline const QString kCarteira = QStringLiteral("Número da carteira:");
inline const QString kValidade = QStringLiteral("Validade da Carteira:");

// The rule "the item is empty".
Regra vazio(const QString &legenda, const char *mensagem, bool soVisivel = false);
// The card number's rules, limited to the shown item: required; digits only, and then its
// maximum and minimum lengths, under the operator's flags.
QList<Regra> regrasCarteira();
// The card validity's rules under the operator's flag: required, and not before the date of the
// item `atendimento` (both read as dates by data(…, lerTexto)).
QList<Regra> regrasValidade(const QString &atendimento, bool lerTexto);

GuiaVista::Verificacao executa(const QList<Regra> &regras, const GuiaVista::Vista &v, const Restricoes &r);

// A value the operator may require: flag "S" and the guide's own column empty paints the item.
struct Obrigatorio
{
    QString flag;
    QString coluna;
    QString legenda;
};
QStringList obrigatorios(const QList<Obrigatorio> &tabela, const GuiaVista::Vista &v, const Restricoes &r);

// The consultation guide's tables.
const QList<Regra> &regrasConsulta();
const QList<Obrigatorio> &obrigatoriosConsulta();
QString mensagemTipoCobranca(); // rule 1

// A kind's rule set on an editor: loads the operator's row, marks the required empties, checks.
class Conjunto : public GuiaVista::Regras
{
public:
    Conjunto(DbConnection *conn, QString origem, QList<Regra> regras, QList<Obrigatorio> obrigatorios);
    void carrega(qint64 cliId, qint64 opId) override;
    QStringList obrigatorios(const GuiaVista::Vista &vista) const override;
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &vista) const override;

    const Restricoes &restricoes() const { return m_restricoes; }
    void setRestricoes(Restricoes r) { m_restricoes = std::move(r); }

private:
    DbConnection *m_conn;
    QString m_origem;
    QList<Regra> m_regras;
    QList<Obrigatorio> m_obrigatorios;
    Restricoes m_restricoes;
};

// The consultation set (rules and marks above) on the given connection.
std::unique_ptr<Conjunto> consulta(DbConnection *conn);

} // namespace GuiaRegras
