#pragma once
// The view of a 4.00 guide without widgets: its sections, and per item the caption, the text
// shown, the stored code or date, whether it is shown. The editor paints it; the rule sets read
// it (shown texts, visibility) and answer which items to paint.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace GuiaVista {

struct Item
{
    QString legenda; // the caption, also the item's key ("Nome:")
    QString coluna;  // the column shown (of the guide, or of the line)
    QString texto;   // the text shown
    QVariant valor;  // the stored code, date or number
    bool visivel = true;
    bool imagem = false; // the operator's logo
    bool memo = false;   // a memo (observation, log)
};

// Section colours as Windows values (blue-green-red).
constexpr qint64 kCorIdentificacao = 0xDFD0B7;
constexpr qint64 kCorBranca = 0xFFFFFF;
constexpr qint64 kCorRodape = 0x80FFFF;
constexpr qint64 kCorMarcada = 0x8080FF; // a value a rule flags
constexpr qint64 kCorLog = 0xE1FFFF;     // the change log's cream

struct Secao
{
    QString titulo; // "Dados do Beneficiário:"; empty for the bottom band
    QString nome;   // objectName of its panel
    qint64 cor = kCorBranca;
    QList<Item> itens;
};

struct Vista
{
    QList<Secao> secoes;
    QSqlRecord guia;  // the dsGuia row (empty: no guide shown)
    QSqlRecord linha; // the first line (empty: none)
    QString tipoCobranca;
    int versao = 0;
    int executados = 0; // SP/SADT: the guide's executed lines (Qtde > 0)

    bool vazia() const { return guia.isEmpty(); }
    const Item *item(const QString &legenda) const;
    Item *item(const QString &legenda);
    // The shown text of an item ("" when hidden or unknown).
    QString texto(const QString &legenda) const;
    bool visivel(const QString &legenda) const;
};

// The consultation guide's view from the sp_guiaconsulta row, its first line (with TabelaD) and
// the current charge kind; hidden by version and by charge kind as the editors show it.
Vista consulta(const QSqlRecord &guia, const QSqlRecord &linha, const QString &tipoCobranca);

// How a value is shown: dates "dd/MM/yyyy", money "R$ 1.234,56" (for the columns named Vr...),
// the rest as text.
QString textoDe(const QString &coluna, const QVariant &v);

// A check's outcome: "OK", or "Erros: " CR LF and one CR LF-ended message per failed rule; and the
// items (captions) to paint.
struct Verificacao
{
    QString texto = QStringLiteral("OK");
    QStringList marcados;
    bool ok() const { return texto == QLatin1String("OK"); }
};

// The rule set an editor kind plugs in (the operator's rules and the guide's check). The empty
// set requires nothing and passes every guide.
class Regras
{
public:
    virtual ~Regras() = default;
    // Loads the operator's rule row (FiltraRestricoes).
    virtual void carrega(qint64 cliId, qint64 opId) { (void)cliId, (void)opId; }
    // The items the operator's rules require and the guide leaves empty (FiltraCamposObrigatórios).
    virtual QStringList obrigatorios(const Vista &vista) const
    {
        (void)vista;
        return {};
    }
    // The check (ConsisteForm); never writes.
    virtual Verificacao consiste(const Vista &vista) const
    {
        (void)vista;
        return {};
    }
};

} // namespace GuiaVista
