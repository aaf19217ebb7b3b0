// A search's statement rewritten through its getter before the search runs it: the searches'
// statements have no getter, their text stays in their library.
#include "Dataset.h"
#include "FaturaGuiasPesquisa.h"
#include "GuiasLocalizacao.h"

void contornaPeloComando(Dataset &ds)
{
    const GuiasLocalizacao::Comando c = GuiasLocalizacao::porNome(GuiasLocalizacao::Modo{}, 1, QString());
    const_cast<QString &>(c.sql()) = QStringLiteral("DELETE FROM vestrel35_clientes.consulta");
    GuiasLocalizacao::abre(ds, c);
}

void contornaPelaConsulta(const FaturaGuias::Consulta &q)
{
    const_cast<QString &>(q.sql()) = QStringLiteral("DELETE FROM vestrel35_clientes.consulta");
}
