#!/usr/bin/python3
"""A CTP-style client for the paper host: examples/client.py [HOST:PORT]

Needs Debian's python3-bson. docs/protocol.md describes the messages.
"""
import socket
import sys
import time

import bson

BROKER, USER, INSTRUMENT = "9999", "1001", "rb2705"
ORDER_STATUS = {"0": "filled", "3": "queueing", "5": "cancelled"}
PATIENCE = 30  # seconds
ORDER_ENDED = 200  # the ErrorID of the push that ends every order, a successful one too


class Connection:
    """Sends requests and receives messages. Each is one BSON document, framed by its own length."""

    def __init__(self, address):
        host, port = address.rsplit(":", 1)
        self.socket = socket.create_connection((host, int(port)), timeout=PATIENCE)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.stream = self.socket.makefile("rb")
        self.seq = 0

    def send(self, function, /, **param):
        self.seq += 1
        body = {"function": function, "param": param}
        self.socket.sendall(bson.encode({"seq": bson.Int64(self.seq), "entry": "quinbarservice", "body": body}))
        return self.seq

    def receive(self):
        size = self.stream.read(4)
        if len(size) < 4:
            raise ConnectionError("the gateway hung up")
        return bson.decode(size + self.stream.read(int.from_bytes(size, "little") - 4))

    def close(self):
        self.stream.close()
        self.socket.close()


def describe(message):
    body = message["body"]
    if message.get("push") == "pushDepthMarketData":
        return f"quote   {body['instrumentCode']} at {body['quotePrice']:g}"
    if "push" in message:
        field, error = body["param"].get("param", body["param"]), body["error"].get("error")
        if error:
            kind = "end" if error["ErrorID"] == ORDER_ENDED else "error"
            return f"{kind:7} order {field['OrderRef']}: {error['ErrorMsg']}"
        if body["func"] == "OnRtnOrder":
            return f"order   order {field['OrderRef']} is {ORDER_STATUS.get(chr(field['OrderStatus']), 'unknown')}"
        if body["func"] == "OnRtnTrade":
            return f"trade   order {field['OrderRef']} traded {field['Volume']} at {field['Price']:g}"
        return f"push    {body['func']}"
    if "commandId" in body:
        return f"answer  placed as command {body['commandId']}"
    if "response" in body:
        return "answer  trading day {tradingDay}, FrontID {frontId}, next order {maxOrderRef}".format(**body["response"])
    if "datas" in body.get("result", {}):
        return "answer  " + ", ".join("{InstrumentID}: {Position} held".format(**p) for p in body["result"]["datas"])
    return "answer  ok"


def step(connection, title, function, until=None, **param):
    """Sends a request and prints what comes, up to its answer and a message that `until` accepts."""
    print(f"> {title}")
    seq = connection.send(function, **param)
    answer, awaited, deadline = None, None, time.monotonic() + PATIENCE
    while answer is None or (until and awaited is None):
        if time.monotonic() > deadline:
            sys.exit("  no push came: is pushEnabled off?")
        message = connection.receive()
        body = message["body"]
        if "seq" in message and (message["status"] or body.get("error", {}).get("id")):
            sys.exit(f"  failed: {body.get('errmsg') or body['error']['message']}")
        print(f"  {describe(message)}")
        answer = body if message.get("seq") == seq else answer
        awaited = body if until and until(body) else awaited
    return awaited or answer


def trade(connection):
    login = step(connection, f"log in as {USER}", "login", brokerId=BROKER, userId=USER)["response"]
    quote = step(connection, f"subscribe to {INSTRUMENT}", "subPrice", lambda b: "quotePrice" in b, codes=[INSTRUMENT])

    def buy(order_ref, price, until):
        reference = f"{order_ref}&{BROKER}____{USER}&{order_ref}"  # RequestID, account, OrderRef
        order = dict(accountName=USER, instrumentCode=INSTRUMENT, operationType=0, priceType=11, price=price, volume=1)
        step(connection, f"buy 1 at {price:g} as order {order_ref}", "orderFromDll", until,
             order={**order, "interfaceIdRef": reference}, request={"OrderRef": str(order_ref)})
        return f"{reference}&{login['frontId']}&{login['sessionId']}"

    def has_ended(body):
        return body.get("error", {}).get("error", {}).get("ErrorID") == ORDER_ENDED

    order_ref = int(login["maxOrderRef"])
    buy(order_ref, quote["quotePrice"], has_ended)
    resting = buy(order_ref + 1, quote["quotePrice"] - 100, lambda b: b.get("func") == "OnRtnOrder")
    step(connection, f"cancel order {order_ref + 1}", "cancelFromDll", has_ended, reference=resting)
    step(connection, "query the positions", "queryFromDll", brokerId=BROKER, userId=USER, queryType=6)


def main():
    address = sys.argv[1] if len(sys.argv) > 1 else "127.0.0.1:50000"
    try:
        trade(Connection(address))
    except ConnectionRefusedError:
        sys.exit(f"Nothing listens on {address}: start the gateway with scripts/run.")
    except OSError as failure:
        sys.exit(f"Cannot talk to {address}: {failure}")
    except ValueError:
        sys.exit(__doc__.splitlines()[0])


if __name__ == "__main__":
    main()
