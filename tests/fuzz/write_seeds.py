"""Writes the fuzzer's first inputs into the given folder: a valid request of each operation, after a login and an order."""
import sys
from pathlib import Path

import bson

IDS = dict(brokerId="9999", userId="1001")
REFERENCE = "7&9999____1001&5"
ORDER = dict(accountName="futures", market="SHFE", instrumentCode="rb2705", operationType=0, orderType=0, priceType=11,
             price=3400.0, volume=2, priceOffset=1.0, priceOffsetInTicks=1, priceBand=0.1, volumeLimit=0.5,
             validUntil=30, passThrough2=bson.Int64(1), hedgeFlag=49, interfaceIdRef=REFERENCE)
GROUP = dict(brokerType=1, groupName="futures")
PARAMS = {
    "trade": dict(order={**ORDER, "price": 3500.0, "interfaceIdRef": ""}),
    "cancel": dict(taskNumber=REFERENCE + "&1&1"),
    "holding": dict(accountName="2001", market="SH", instrumentCode="600000", direction=1),
    "cash": dict(brokerType=1, accountName="1001"),
    "placeCommands": dict(order=ORDER),
    "cancleCommands": dict(commandId=1),
    "queryComands": dict(commandId=1),
    "queryDeal": GROUP,
    "queryOrder": GROUP,
    "queryPositionStatic": GROUP,
    "queryAccountDetail": GROUP,
    "ReqUserLogin": {},
    "subPrice": dict(codes=["rb2705", "SH.600000"]),
    "unsubPrice": dict(codes=["rb2705"]),
    "login": IDS,
    "requestRaw": dict(function="ReqX", requestId=1, param=dict(
        BrokerID="9999", UserID="1001", InvestorID="1001", Password="x", Code=bson.Code("f", {"a": [1]}))),
    "orderFromDll": dict(order=ORDER, request=dict(OrderRef="5")),
    "cancelFromDll": dict(reference=REFERENCE, orderSysId=""),
    "queryFromDll": dict(queryType=0, **IDS),
    "removePortfolio": dict(portfolioKeyNumber=1, portfolioKeyText="banks"),
    "testConnection": dict(text="hello", document={}),
}


def request(function):
    return bson.encode(dict(seq=1, entry="quinbarservice", body=dict(function=function, param=PARAMS[function])))


folder = Path(sys.argv[1])
folder.mkdir(exist_ok=True)
for name in PARAMS:
    (folder / name).write_bytes(request(name))
    (folder / f"{name}-in-session").write_bytes(request("login") + request("orderFromDll") + request(name))
