#pragma once
// The receipts of a payout lot as the payment dialog and the receipts dialog show them: the
// list (newest first) with "Incluir" (PDF files, several at once), "Remover" (asked first, under
// the dialog's caption) and "Abrir" (written into the user's folder of the day and opened with
// the desktop's program). Every write goes through the lot service.
#include "RepasseNovoLotes.h"

#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

class RepasseAnexos : public QWidget
{
public:
    RepasseAnexos(qint64 lote, RepasseNovoLotes::Remocao quem, const QString &captionRemover,
                  QWidget *parent = nullptr);

    QTableView *gdAnexos = nullptr;
    QPushButton *btnIncluir = nullptr, *btnRemover = nullptr, *btnAbrir = nullptr;

    void carrega();
    int quantidade() const { return int(m_lista.size()); }

private:
    const RepasseNovoLotes::Comprovante *atual() const;
    void incluir();
    void remover();
    void abrir();

    qint64 m_lote;
    RepasseNovoLotes::Remocao m_quem;
    QString m_captionRemover;
    RepasseNovoLotes m_servico;
    QList<RepasseNovoLotes::Comprovante> m_lista;
    QStandardItemModel *m_modelo = nullptr;
};
