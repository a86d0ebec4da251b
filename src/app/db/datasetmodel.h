#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace kontavo::db {

class ClientDataSet;

// An item model over a client dataset, so any view can show and edit its rows. Views pull
// further packets through canFetchMore/fetchMore as they scroll.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setHeader(int column, const QString &title);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QPointer<ClientDataSet> m_dataSet;
    QHash<int, QString> m_headers;
};

} // namespace kontavo::db
