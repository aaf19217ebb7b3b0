#pragma once
// The billing worklist's in-memory list and its grid: the rows as the search loaded them, the
// 23 columns with their row colours and icons, sorting by a column title (ascending; the
// column without a field puts the load order back), and the date edits of its search panel.
#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QValidator>
#include <QVariantMap>

class ImageList;
class QLineEdit;

class FaturaGuiasGrade : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Coluna
    {
        QString campo; // empty: the column without a field ("Recurso")
        QString titulo;
    };
    static const QList<Coluna> &colunas();

    explicit FaturaGuiasGrade(const ImageList *icones, QObject *parent = nullptr);

    // The list loaded by a search, in its order (also the order the title without field restores).
    void carrega(const QList<QVariantMap> &linhas);
    void limpa();
    // Takes one row out of the list (and out of the order of loading).
    void remove(int indice);
    const QList<QVariantMap> &linhas() const { return m_linhas; }
    QVariantMap linha(int indice) const;
    // Sorts ascending by the column's field; the column without a field restores the load order.
    void ordena(int coluna);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const ImageList *m_icones;
    QList<QVariantMap> m_carregadas;
    QList<QVariantMap> m_linhas;
};

// A date edit's input: "dd/mm/yyyy" typed with or without its slashes (put in as the digits
// come), refusing a day that does not exist or comes before the first day allowed.
class DataValidador : public QValidator
{
    Q_OBJECT

public:
    DataValidador(const QDate &primeiroDia, QObject *parent);
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override; // a half-typed date is emptied

private:
    QDate m_primeiro;
};

namespace FaturaGuiasCampos {
// A date edit (no day before `primeiroDia` when valid) and a digits-only edit of at most 18.
void data(QLineEdit *edit, const QDate &primeiroDia = {});
void digitos(QLineEdit *edit);
} // namespace FaturaGuiasCampos
