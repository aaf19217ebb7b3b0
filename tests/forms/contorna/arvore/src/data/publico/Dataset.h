#pragma once
// The public side of the data layer: a dataset, whose statement text only the SQL floor reads.
class Dataset
{
public:
    int linhas() const { return m_linhas; }

private:
    friend class DatasetSql;
    int m_texto = 0;
    int m_linhas = 0;
};
