#pragma once
// The writer of a message: the clinic's contacts (active doctors and employees, its
// administrators) and the text, bound to the new row of dsMensagem that the message centre
// inserted before showing it. "Enviar" fills the row from the centre's globals and the chosen
// contact and posts it; closing the writer in any way cancels a row that was not posted.
#include <QDialog>
#include <QPointer>

class CatalogDataset;
class DataLink;
class DatasetGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TEscrevermensagem : public QDialog
{
    Q_OBJECT

public:
    explicit TEscrevermensagem(QWidget *parent = nullptr);
    ~TEscrevermensagem() override;

    QLabel *lbTitulo = nullptr;
    QPushButton *btnEnviar = nullptr;
    QPushButton *btnFechar = nullptr;
    QTableView *GridContatos = nullptr;
    QPlainTextEdit *memoMensagem = nullptr;

    void enviar();

    void done(int result) override;

private:
    void cancelaNaoEnviada();

    CatalogDataset *ds = nullptr;       // dsMensagem, the row being written
    CatalogDataset *contatos = nullptr; // dsListaContatosMen
    DataLink *link = nullptr;
    DatasetGrid *grid = nullptr;
};

namespace frmEscrevermensagem {
inline QPointer<TEscrevermensagem> Escrevermensagem;
} // namespace frmEscrevermensagem
