#pragma once
// The guides of the new-standard lots as lot-file elements: the consultation (guiaConsulta), the
// SP/SADT (guiaSP-SADT) and the individual fee (guiaHonorarios) guide, from the rows their
// routines return, in every TISS version of the lot files. Each leaf carries its caption and its
// TISS length, so the writing is the check: a value that cannot make a valid file (missing, too
// long, over the standard's limit, an item number that is no number) becomes a problem of the
// message, named by guide and field ("item <SeqRef>: " in front of a line's field), and the
// message is never saved. Families (guide types identical inside each): 3.03.01-3.03.03,
// 3.04.00-3.05.00 (items and expenses carry sequencialItem), 4.00.00-4.01.00.
#include "TissMensagem.h"
#include "Dinheiro.h"

#include <QHash>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <optional>
#include <utility>

namespace LoteNovoGuias {

// One row of a routine or query, read by column name: its values by place, and the names of its
// columns, which every row of one statement shares (a lot's thousand lines hold their names
// once). Read and changed as a map of names is (a row made of a map or of pairs, a name set or
// removed later gets a set of names of its own).
class Linha
{
    struct Colunas;

public:
    Linha() = default;
    Linha(const QVariantMap &mapa);
    Linha(std::initializer_list<std::pair<QString, QVariant>> colunas);

    // The rows of one statement: the names once (each distinct), then each row's values in the
    // same order.
    class Molde
    {
    public:
        explicit Molde(const QStringList &nomes);
        Linha linha(QVariantList valores) const;

    private:
        QSharedDataPointer<Colunas> m_colunas;
    };

    QVariant value(const QString &nome, const QVariant &seNao = QVariant()) const;
    bool contains(const QString &nome) const { return lugar(nome) >= 0; }
    qsizetype size() const { return m_valores.size(); }
    bool isEmpty() const { return m_valores.isEmpty(); }
    QStringList keys() const;

    // The value of that name, the name added (null) when the row has none.
    QVariant &operator[](const QString &nome);
    void insert(const QString &nome, const QVariant &valor) { (*this)[nome] = valor; }
    void insert(std::initializer_list<std::pair<QString, QVariant>> colunas);
    // How many were removed (0 or 1).
    qsizetype remove(const QString &nome);

    operator QVariantMap() const;

    // For readers that look the same names up in many rows: the name's place (-1: none), the
    // value at a place, and the identity of the row's names (rows of one statement share it, and
    // a place found for one row holds for every row of the same identity; no other set of names
    // ever takes it).
    qsizetype lugar(const QString &nome) const;
    const QVariant &em(qsizetype lugar) const { return m_valores.at(lugar); }
    quint64 identidadeColunas() const;

    class const_iterator
    {
    public:
        const_iterator(const Linha *linha, qsizetype i) : m_linha(linha), m_i(i) {}
        QString key() const;
        const QVariant &value() const { return m_linha->m_valores.at(m_i); }
        const QVariant &operator*() const { return value(); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i && m_linha == o.m_linha; }
        bool operator!=(const const_iterator &o) const { return !(*this == o); }

    private:
        const Linha *m_linha;
        qsizetype m_i;
    };
    const_iterator cbegin() const { return {this, 0}; }
    const_iterator cend() const { return {this, m_valores.size()}; }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

private:
    struct Colunas : QSharedData
    {
        Colunas();
        Colunas(const Colunas &outras);
        QStringList nomes;
        QHash<QString, qsizetype> lugares;
        quint64 identidade;
    };
    // The names about to change: the row's own copy, under a new identity.
    Colunas &mudaColunas();

    QSharedDataPointer<Colunas> m_colunas; // null: no column
    QVariantList m_valores;
};

struct Guia
{
    // Named in a problem when the routine returned nothing.
    QString numero;
    QString paciente;
    // The routine's row (sp_guiaconsulta, sp_guiaexame, sp_guiahonorario); nothing: "Guia não
    // encontrada."
    std::optional<Linha> linha;
    // Consultation: its lines (the one with the lowest GuiProcedID is written); SP/SADT and fee:
    // the executed lines in the routine's order.
    QList<Linha> itens;
    // SP/SADT: the other expenses (consulta_outrasdespesas), by Out_sequencialItem.
    QList<Linha> despesas;
};

// How a problem names the guide: "Guia <NumGuiaPrestador> - <NomePaciente>" of its row, else of
// the lot's list.
QString ondeGuia(const Guia &guia);

// The lot's kind ("C", "E", "H") and its guide element.
const char *elementoGuia(const QString &tipoGuia);

// Appends the guide to the message (kind "C", "E" or "H").
void escreve(TissMensagem &msg, const QString &tipoGuia, const Guia &guia);
void escreveConsulta(TissMensagem &msg, const Guia &guia);
void escreveExame(TissMensagem &msg, const Guia &guia);
void escreveHonorario(TissMensagem &msg, const Guia &guia);

// The largest values the standard takes: an item's money (8 digits, 2 of them decimals), a
// guide's totals (10, 2), a quantity (3 digits), a reduction or increase factor (3, 2).
inline constexpr Dinheiro kMaxValorItem = Dinheiro::deCentavos(99999999);    // 999999,99
inline constexpr Dinheiro kMaxValorTotal = Dinheiro::deCentavos(9999999999); // 99999999,99
inline constexpr int kMaxQuantidade = 999;
inline constexpr double kMaxFator = 9.99;

} // namespace LoteNovoGuias
